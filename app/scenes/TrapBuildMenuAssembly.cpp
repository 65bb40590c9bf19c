#include "app/scenes/TrapBuildMenuAssembly.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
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

SimpleUITweener& Panel(GameObject& parent, const char* name, const std::string& title, Vector2 size,
                       const std::vector<Engine::TweenClip>& clips) {
  GameObject& go = Element(parent, name, {{0.5f, 0.0f}, {0, 60 + size.y / 2}, size});
  go.transform().SetLocalScale(Vector3::zero());  // closed until its "Show"
  RoundedImage(go, Color(0.08f, 0.09f, 0.12f, 0.92f));
  go.AddComponent<Engine::TweenAnimation>(clips);
  TextElement(go, "Title", {title, {{0.5f, 0.5f}, {0, size.y / 2 - 60}, {size.x - 40, 80}}, 56});
  return go.AddComponent<SimpleUITweener>();
}

}  // namespace

TrapBuildMenuUI& BuildTrapBuildMenu(Engine::Scene& scene, const TrapsContent& c, Engine::Canvas* canvas) {
  const TrapMenuContent& m = c.menu;
  GameObject& root = scene.CreateObject("TrapBuildMenu", canvas ? &canvas->transform() : nullptr);
  auto& rootRect = Engine::RectTransform::Of(root);
  rootRect.SetAnchors({0, 0}, {1, 1});
  rootRect.SetOffsetMin({0, 0});
  rootRect.SetOffsetMax({0, 0});
  auto& menu = root.AddComponent<TrapBuildMenuUI>();
  menu.comingSoonSprite = m.comingSoonSprite;
  menu.comingSoonText = m.comingSoonText;

  const int choices = c.building.trapsChoices;
  const float buttonWidth = 300, gap = 30;
  const float rowWidth = choices * buttonWidth + (choices - 1) * gap;
  SimpleUITweener& selection =
      Panel(root, "Selection", m.selectionTitle, {std::max(rowWidth + 80, 720.0f), 640}, m.panelClips);
  menu.trapSelection = &selection;
  for (int i = 0; i < choices; ++i) {
    GameObject& go =
        Element(selection.gameObject(), "Choice" + std::to_string(i),
                {{0.5f, 0.5f}, {-rowWidth / 2 + buttonWidth / 2 + i * (buttonWidth + gap), 20}, {buttonWidth, 360}});
    auto& background = RoundedImage(go, Color(0.2f, 0.22f, 0.28f, 1));
    auto& button = go.AddComponent<Engine::Button>();
    button.targetGraphic = &background;
    auto& choice = go.AddComponent<TrapChoiceButton>();
    choice.disabledAlpha = m.disabledAlpha;
    choice.trapButton = &button;
    GameObject& icon = Element(go, "Icon", {{0.5f, 0.5f}, {0, 40}, {220, 220}});
    choice.trapIcon = &icon.AddComponent<Engine::Image>();
    choice.trapIcon->raycastTarget = false;
    choice.trapIcon->preserveAspect = true;
    choice.trapName = &TextElement(go, "Name", {"", {{0.5f, 0.5f}, {0, -130}, {buttonWidth - 20, 70}}, 42});
    menu.choiceButtons.push_back(&choice);
  }
  menu.choiceCancelButton = &TextButton(selection.gameObject(), "Cancel", m.cancelText, {{0.5f, 0.5f}, {0, -250}, {360, 90}}, 44, Color(0.35f, 0.35f, 0.4f, 1));

  SimpleUITweener& replacement = Panel(root, "Replacement", m.replacementTitle, {900, 640}, m.panelClips);
  menu.replacementSelection = &replacement;
  auto trapImage = [&](const char* name, float x) {
    GameObject& go = Element(replacement.gameObject(), name, {{0.5f, 0.5f}, {x, 60}, {240, 240}});
    auto& image = go.AddComponent<Engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return &image;
  };
  menu.oldTrapImage = trapImage("OldTrap", -220);
  menu.newTrapImage = trapImage("NewTrap", 220);
  TextElement(replacement.gameObject(), "Arrow", {">", {{0.5f, 0.5f}, {0, 60}, {120, 120}}, 96});
  menu.replaceButton = &TextButton(replacement.gameObject(), "Replace", m.replaceText, {{0.5f, 0.5f}, {-220, -170}, {300, 90}}, 44, Color(0.75f, 0.2f, 0.15f, 1));
  menu.keepOldButton = &TextButton(replacement.gameObject(), "KeepOld", m.keepOldText, {{0.5f, 0.5f}, {220, -170}, {300, 90}}, 44, Color(0.25f, 0.5f, 0.3f, 1));
  menu.cancelButton = &TextButton(replacement.gameObject(), "Cancel", m.cancelText, {{0.5f, 0.5f}, {0, -270}, {300, 80}}, 44, Color(0.35f, 0.35f, 0.4f, 1));
  return menu;
}

}  // namespace Pitfray
