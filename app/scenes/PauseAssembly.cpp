#include "app/scenes/PauseAssembly.h"

#include "game/combat/JoystickSystem.h"
#include "game/presentation/PauseMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pitfray {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

Engine::RectTransform& Element(GameObject& parent, const char* name, Vector2 position, Vector2 size) {
  GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
  auto& rect = Engine::RectTransform::Of(go);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

void Label(GameObject& go, const char* text, float size) {
  auto& label = go.AddComponent<Engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.alignment = Engine::Text::Alignment::MiddleCenter;
  label.raycastTarget = false;
}

Engine::Button& MenuButton(GameObject& parent, const char* name, const char* text, float y, Color color) {
  GameObject& go = Element(parent, name, {0, y}, {560, 150}).gameObject();
  auto& face = go.AddComponent<Engine::Image>();
  face.sprite = "RoundedRect";
  face.type = Engine::Image::Type::Sliced;
  face.color = color;
  Label(Element(go, "Label", {0, 0}, {560, 150}).gameObject(), text, 60);
  auto& button = go.AddComponent<Engine::Button>();
  button.targetGraphic = &face;
  return button;
}

}  // namespace

PauseMenu& BuildPauseMenu(Engine::Scene& scene, JoystickSystem& joystick) {
  GameObject& root = scene.CreateObject("PauseCanvas");
  root.AddComponent<Engine::Canvas>().sortingOrder = 80;
  GameObject& overlay = Element(root, "PauseOverlay", {0, 0}, {0, 0}).gameObject();
  auto& rect = Engine::RectTransform::Of(overlay);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  overlay.AddComponent<Engine::Image>().color = Color(0.02f, 0.03f, 0.06f, 0.8f);
  Label(Element(overlay, "Title", {0, 300}, {1000, 200}).gameObject(), "Paused", 130);
  auto& menu = root.AddComponent<PauseMenu>();
  menu.overlay = &overlay;
  menu.resumeButton = &MenuButton(overlay, "Resume", "Resume", 40, Color(0.2f, 0.55f, 0.95f));
  menu.quitButton = &MenuButton(overlay, "Quit", "Quit", -160, Color(0.75f, 0.25f, 0.25f));
  menu.frozen.push_back(Engine::Ref<Engine::Component>(&joystick));
  return menu;
}

}  // namespace Pitfray
