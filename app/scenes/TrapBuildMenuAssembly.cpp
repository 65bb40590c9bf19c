/*
 * Builds the two panels of the trap build menu and hands their buttons, images and tweeners to one
 * TrapBuildMenuUI. The root fills the canvas, and both panels are made by the same helper, which
 * leaves them scaled to nothing. The selection panel's width is worked out from the number of
 * cards, and each card carries its own button, sound and TrapChoiceButton. Nothing here reacts to
 * a press; the menu component gets pointers to all it needs for that.
 */
#include "app/scenes/TrapBuildMenuAssembly.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/CentredRow.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "game/audio/ButtonSound.h"
#include "game/audio/SoundNames.h"
#include "game/presentation/SimpleUITweener.h"
#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapChoiceButton.h"
#include "platform/tween/TweenAnimation.h"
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
using Engine::Vector3;

// A panel rising from the bottom of the screen, its title at the top; closed until its "Show".
SimpleUITweener& Panel(GameObject& parent, const char* name, const std::string& title, Vector2 size,
                       const TrapMenuContent& m) {
  const TrapMenuLayout& l = m.layout;
  // Half the height is added because the position is that of the panel's centre: with a height of
  // 800 and a `panelBottom` of 40 the centre is at 440 and the lower edge at 40.
  GameObject& go = Element(parent, name, {{0.5f, 0.0f}, {0, l.panelBottom + size.y / 2}, size});
  // Closed means scaled to zero, not inactive.
  go.transform().SetLocalScale(Vector3::zero());
  RoundedImage(go, l.panelColor);
  go.AddComponent<Engine::TweenAnimation>(m.panelClips);
  TextElement(go, "Title",
              {title,
               {{0.5f, 0.5f}, {0, size.y / 2 - l.titleFromTop}, {size.x - 2 * l.titleMargin, l.titleHeight}},
               l.titleFontSize})
      .font = kDisplayFont;
  return go.AddComponent<SimpleUITweener>();
}

Engine::Button& MenuButton(GameObject& parent, const char* name, const std::string& text, const UiButton& b) {
  return TextButton(parent, name, text, b.box, b.fontSize, b.color);
}

}  // namespace

TrapBuildMenuUI& BuildTrapBuildMenu(Engine::Scene& scene, const TrapsContent& c, Engine::Canvas* canvas) {
  const TrapMenuContent& m = c.menu;
  GameObject& root = scene.CreateObject("TrapBuildMenu", canvas ? &canvas->transform() : nullptr);
  auto& rootRect = Engine::RectTransform::Of(root);
  // Anchors at opposite corners with zero offsets make the root as large as its parent, so the
  // panels' bottom anchor is the bottom of the screen.
  rootRect.SetAnchors({0, 0}, {1, 1});
  rootRect.SetOffsetMin({0, 0});
  rootRect.SetOffsetMax({0, 0});
  auto& menu = root.AddComponent<TrapBuildMenuUI>();
  menu.comingSoonSprite = m.comingSoonSprite;
  menu.comingSoonText = m.comingSoonText;

  const TrapMenuLayout& l = m.layout;
  const int choices = c.building.trapsChoices;
  const float buttonWidth = l.cardWidth, gap = l.cardGap;
  // There is one gap fewer than there are cards: three cards of 300 with gaps of 20 need 900 + 40
  // = 940.
  const float rowWidth = choices * buttonWidth + (choices - 1) * gap;
  SimpleUITweener& selection =
      Panel(root, "Selection", m.selectionTitle,
            {std::max(rowWidth + 2 * l.selectionMargin, l.selectionMinWidth), l.selectionHeight}, m);
  menu.trapSelection = &selection;
  // CentredRow gets the same width, gap and height that the loop below uses to place the cards.
  // Change them together, or the row and the first layout will disagree.
  auto& row = selection.gameObject().AddComponent<CentredRow>();
  row.width = buttonWidth;
  row.gap = gap;
  row.y = l.cardY;
  for (int i = 0; i < choices; ++i) {
    // Positions are card centres measured from the panel's middle. For the row of 940 above, the
    // first is at -470 + 150 = -320 and the next ones at 0 and 320.
    GameObject& go = Element(selection.gameObject(), "Choice" + std::to_string(i),
                             {{0.5f, 0.5f},
                              {-rowWidth / 2 + buttonWidth / 2 + i * (buttonWidth + gap), l.cardY},
                              {buttonWidth, l.cardHeight}});
    auto& background = RoundedImage(go, l.cardColor);
    auto& button = go.AddComponent<Engine::Button>();
    button.targetGraphic = &background;
    auto& pick = go.AddComponent<ButtonSound>();
    pick.button = &button;
    pick.sound = SoundNames::CARD_PICK;
    auto& choice = go.AddComponent<TrapChoiceButton>();
    choice.disabledAlpha = m.disabledAlpha;
    choice.trapButton = &button;
    GameObject& icon = Element(go, "Icon", l.cardIcon);
    choice.trapIcon = &icon.AddComponent<Engine::Image>();
    // The icon is left out of hit tests, so a press on it reaches the card behind.
    choice.trapIcon->raycastTarget = false;
    choice.trapIcon->preserveAspect = true;
    choice.trapName = &TextElement(
        go, "Name",
        {"",
         {{0.5f, 0.5f}, {0, l.cardNameY}, {buttonWidth - 2 * l.cardNameMargin, l.cardNameHeight}},
         l.cardNameFontSize});
    choice.trapDescription = &TextElement(
        go, "Line",
        {"",
         {{0.5f, 0.5f}, {0, l.cardLineY}, {buttonWidth - 2 * l.cardNameMargin, l.cardLineHeight}},
         l.cardLineFontSize,
         l.cardLineColor});
    // Both lists are filled in the same left-to-right order, so an index means the same card in
    // each.
    row.elements.emplace_back(&Engine::RectTransform::Of(go));
    menu.choiceButtons.push_back(&choice);
  }
  menu.choiceCancelButton = &MenuButton(selection.gameObject(), "Cancel", m.cancelText, l.selectionCancel);

  SimpleUITweener& replacement = Panel(root, "Replacement", m.replacementTitle, l.replacementSize, m);
  menu.replacementSelection = &replacement;
  // Makes an image without a sprite that takes no presses; the menu keeps the pointer to it.
  auto trapImage = [&](const char* name, const UiBox& box) {
    GameObject& go = Element(replacement.gameObject(), name, box);
    auto& image = go.AddComponent<Engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return &image;
  };
  menu.oldTrapImage = trapImage("OldTrap", l.oldTrap);
  menu.newTrapImage = trapImage("NewTrap", l.newTrap);
  TextElement(replacement.gameObject(), "Arrow", l.arrow);
  menu.replaceButton = &MenuButton(replacement.gameObject(), "Replace", m.replaceText, l.replace);
  menu.keepOldButton = &MenuButton(replacement.gameObject(), "KeepOld", m.keepOldText, l.keepOld);
  // Each panel has a cancel button of its own with the same wording: this one belongs to the
  // replacement panel, `choiceCancelButton` to the selection panel.
  menu.cancelButton = &MenuButton(replacement.gameObject(), "Cancel", m.cancelText, l.replacementCancel);
  return menu;
}

}  // namespace Pitfray
