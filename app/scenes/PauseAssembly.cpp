/*
 * Assembles the pause overlay under a canvas of its own and returns the PauseMenu that runs it,
 * holding pointers to the pieces it needs. The title, buttons, settings panel and quit question
 * all hang under the overlay object, while the component sits on the canvas root above them. The
 * caller's links then add what to freeze, what to hide and how to restart.
 */
#include "app/scenes/PauseAssembly.h"

#include "app/scenes/SceneKit.h"
#include "app/scenes/SettingsPanelAssembly.h"
#include "app/scenes/UIKit.h"
#include "game/combat/JoystickSystem.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/SettingsPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Engine::GameObject;

PauseMenu& BuildPauseMenu(Engine::Scene& scene, const PauseContent& content,
                          const SettingsPanelContent& settingsContent, const StringsContent& strings,
                          const PauseLinks& links) {
  GameObject& root = scene.CreateObject("PauseCanvas");
  root.AddComponent<Engine::Canvas>().sortingOrder = 80;
  GameObject& overlay = Child(root, "PauseOverlay");
  Stretch(overlay);
  overlay.AddComponent<Engine::Image>().color = content.overlayColor;
  TextElement(overlay, "Title", content.title).font = kDisplayFont;
  auto& menu = root.AddComponent<PauseMenu>();
  menu.overlay = &overlay;

  // The content is const, so the button is copied to take its label from the shared strings.
  UiButton restart = content.restart;
  restart.text = strings.restart;
  // The order of this list fixes the indexes below: resume is 0, restart 1, settings 2 and quit 3.
  // Reorder both together, or a button ends up in another's role.
  const std::vector<Engine::Button*> column =
      ButtonColumn(overlay, "MenuButton", content.columnTop, content.columnGap,
                   {content.resume, restart, content.settings, content.quit});
  menu.resumeButton = column[0];
  menu.restartButton = column[1];
  menu.settingsButton = column[2];
  menu.quitButton = column[3];
  const SettingsPanelParts settings = BuildSettingsPanel(overlay, settingsContent, strings);
  menu.settings = settings.panel;

  const QuitQuestionLayout& q = content.quitQuestion;
  // A modal: a backdrop over the whole menu, so that nothing under it shows or takes the click,
  // and the panel with the question on it.
  GameObject& question = Child(overlay, "QuitQuestion");
  Stretch(question);
  question.AddComponent<Engine::Image>().color = q.backdrop;
  GameObject& panel = Element(question, "Panel", q.panel);
  RoundedImage(panel, q.panelColor);
  UiText text = q.question;
  text.text = strings.quitQuestion;
  TextElement(panel, "Question", text);
  // The menu gets the whole question, not its panel, so that the backdrop goes with it.
  menu.quitConfirmation = &question;
  menu.confirmQuitButton = &TextButton(panel, "Yes", strings.quitYes, q.yes.box, q.yes.fontSize, q.yes.color);
  menu.cancelQuitButton = &TextButton(panel, "No", strings.quitNo, q.no.box, q.no.fontSize, q.no.color);

  // A null joystick adds no entry here.
  if (links.joystick) menu.frozen.push_back(Engine::Ref<Engine::Component>(links.joystick));
  for (Engine::CanvasGroup* group : links.hidden) menu.hiddenWhilePaused.emplace_back(group);
  menu.fadeSystem = links.fade;
  menu.restartScene = links.restartScene;
  return menu;
}

}  // namespace Pitfray
