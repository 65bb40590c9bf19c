#include "app/scenes/PauseAssembly.h"

#include "app/scenes/FrameworkAssembly.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "game/analytics/ShareAnalyticsSwitch.h"
#include "game/combat/JoystickSystem.h"
#include "game/presentation/PauseMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Engine::GameObject;

PauseMenu& BuildPauseMenu(Engine::Scene& scene, const PauseContent& content, JoystickSystem& joystick) {
  GameObject& root = scene.CreateObject("PauseCanvas");
  root.AddComponent<Engine::Canvas>().sortingOrder = 80;
  GameObject& overlay = Child(root, "PauseOverlay");
  Stretch(overlay);
  overlay.AddComponent<Engine::Image>().color = content.overlayColor;
  TextElement(overlay, "Title", content.title);
  auto& menu = root.AddComponent<PauseMenu>();
  menu.overlay = &overlay;
  auto button = [&overlay](const char* name, const UiButton& b) {
    return &TextButton(overlay, name, b.text, b.box, b.fontSize, b.color);
  };
  menu.resumeButton = button("Resume", content.resume);
  menu.quitButton = button("Quit", content.quit);
  Engine::Button& share = *button("ShareAnalytics", content.shareAnalytics);
  auto& shareSwitch = share.gameObject().AddComponent<Analytics::ShareAnalyticsSwitch>();
  shareSwitch.button = &share;
  shareSwitch.label = share.gameObject().GetComponentInChildren<Engine::Text>();
  shareSwitch.text = content.shareAnalytics.text;
  shareSwitch.gameAnalytics = &BindGameAnalytics(Engine::Assets::Instance());
  menu.frozen.push_back(Engine::Ref<Engine::Component>(&joystick));
  return menu;
}

}  // namespace Pitfray
