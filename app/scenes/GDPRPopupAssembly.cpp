/*
 * Builds the consent dialog as a tree under one root: a full-screen overlay, a panel in it, then
 * the texts and the button. Layout and colours come from the boot content, while the notice and
 * the withdrawal line come from the caller. The root is still inactive on return, so nothing shows
 * until the caller activates it.
 */
#include "app/scenes/GDPRPopupAssembly.h"

#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "framework/consent/GDPRPopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray {

Korvelsoft::UserConsent::GDPRPopup& BuildGDPRPopup(Engine::Scene& scene, const BootDialogContent& c,
                                                   const std::string& notice, const std::string& withdrawLine,
                                                   Engine::Variable<bool>& gdprConsent) {
  Engine::GameObject& root = scene.CreateObject("GDPRPopup");
  // Wired before it wakes: the dialog hooks its button up when it is first shown.
  root.SetActive(false);
  root.AddComponent<Engine::Canvas>().sortingOrder = 90;
  // The dimmed screen takes every press: nothing behind the dialog can be touched.
  Engine::GameObject& overlay = Child(root, "Overlay");
  Stretch(overlay);
  overlay.AddComponent<Engine::Image>().color = c.overlay;
  Engine::GameObject& panel = Element(overlay, "Panel", c.panel);
  RoundedImage(panel, c.panelColor);
  TextElement(panel, "Title", c.title);
  // Copied because the content is const: the box and style are kept and only the words are
  // replaced.
  UiText text = c.text;
  text.text = notice;
  TextElement(panel, "Notice", text).alignment = Engine::Text::Alignment::UpperLeft;
  UiText withdraw = c.withdraw;
  withdraw.text = withdrawLine;
  TextElement(panel, "Withdraw", withdraw);
  const UiButton& b = c.continueButton;
  Engine::Button& button = TextButton(panel, "Continue", b.text, b.box, b.fontSize, b.color);
  auto& popup = root.AddComponent<Korvelsoft::UserConsent::GDPRPopup>();
  popup.continueButton = &button;
  // The popup keeps the variable's address, so the variable must outlive it.
  popup.gdprConsent = &gdprConsent;
  return popup;
}

}  // namespace Pitfray
