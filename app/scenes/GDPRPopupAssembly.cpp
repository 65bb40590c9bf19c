#include "app/scenes/GDPRPopupAssembly.h"

#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "framework/consent/GDPRPopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Pitfray {

Korvelsoft::UserConsent::GDPRPopup& BuildGDPRPopup(Engine::Scene& scene, const std::string& text,
                                                   Engine::Variable<bool>& gdprConsent,
                                                   const std::string& continueText) {
  Engine::GameObject& root = scene.CreateObject("GDPRPopup");
  // Wired before it wakes: the dialog hooks its button up when it is created.
  root.SetActive(false);
  root.AddComponent<Engine::Canvas>().sortingOrder = 90;
  Engine::GameObject& overlay = Child(root, "Overlay");
  Stretch(overlay);
  overlay.AddComponent<Engine::Image>().color = Engine::Color(0.02f, 0.03f, 0.06f, 0.92f);
  Engine::GameObject& panel = Element(overlay, "Panel", {{0.5f, 0.5f}, {0, 80}, {900, 900}});
  RoundedImage(panel, Engine::Color(0.12f, 0.14f, 0.2f));
  TextElement(panel, "Text", {text, {{0.5f, 0.5f}, {0, 120}, {800, 560}}, 44});
  Engine::Button& button = TextButton(panel, "Continue", continueText, {{0.5f, 0.5f}, {0, -300}, {560, 150}},
                                      60, {0.2f, 0.55f, 0.95f});
  auto& popup = root.AddComponent<Korvelsoft::UserConsent::GDPRPopup>();
  popup.continueButton = &button;
  popup.gdprConsent = &gdprConsent;
  root.SetActive(true);
  return popup;
}

}  // namespace Pitfray
