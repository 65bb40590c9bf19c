#include "app/scenes/PauseAssembly.h"

#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "game/combat/JoystickSystem.h"
#include "game/presentation/PauseMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Pitfray {

using Engine::Color;
using Engine::GameObject;

PauseMenu& BuildPauseMenu(Engine::Scene& scene, JoystickSystem& joystick) {
  GameObject& root = scene.CreateObject("PauseCanvas");
  root.AddComponent<Engine::Canvas>().sortingOrder = 80;
  GameObject& overlay = Child(root, "PauseOverlay");
  Stretch(overlay);
  overlay.AddComponent<Engine::Image>().color = Color(0.02f, 0.03f, 0.06f, 0.8f);
  TextElement(overlay, "Title", {"Paused", {{0.5f, 0.5f}, {0, 300}, {1000, 200}}, 130});
  auto& menu = root.AddComponent<PauseMenu>();
  menu.overlay = &overlay;
  menu.resumeButton =
      &TextButton(overlay, "Resume", "Resume", {{0.5f, 0.5f}, {0, 40}, {560, 150}}, 60, Color(0.2f, 0.55f, 0.95f));
  menu.quitButton =
      &TextButton(overlay, "Quit", "Quit", {{0.5f, 0.5f}, {0, -160}, {560, 150}}, 60, Color(0.75f, 0.25f, 0.25f));
  menu.frozen.push_back(Engine::Ref<Engine::Component>(&joystick));
  return menu;
}

}  // namespace Pitfray
