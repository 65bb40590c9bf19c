#pragma once
#include <string>
#include <vector>

#include "game/shared/TrapId.h"
#include "game/traps/TrapCardData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vars/Reference.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Pitfray {

class SimpleUITweener;
class TrapBuildingSystem;
class TrapChoiceButton;

// The build menu: the selection panel with one button per offered card, and the replacement
// panel that shows the standing trap next to the chosen one. "Coming soon" placeholders fill the
// row only where the content asks for more choices than it has trap kinds at all; otherwise the
// buttons past the offer are switched off, so a point shows just what can be built on it.
class TrapBuildMenuUI : public Engine::Component {
 public:
  enum class TrapBuildMenuMode : int32_t { None = 0, Selection = 1, Replacement = 2 };
  static constexpr const char* LOG_CATEGORY = "TrapReplacement";

  SimpleUITweener* trapSelection = nullptr;
  SimpleUITweener* replacementSelection = nullptr;
  // The same shared variable as trap building's number of choices.
  Engine::Reference<int> trapChoices;
  std::string comingSoonSprite;
  std::string comingSoonText = "Coming Soon";
  // In display order; at least trapChoices of them.
  std::vector<TrapChoiceButton*> choiceButtons;
  Engine::Button* choiceCancelButton = nullptr;
  Engine::Button* replaceButton = nullptr;
  Engine::Button* keepOldButton = nullptr;
  Engine::Button* cancelButton = nullptr;
  Engine::Image* oldTrapImage = nullptr;
  Engine::Image* newTrapImage = nullptr;

  void SetUpButtons(TrapBuildingSystem* trapBuildingSystem,
                    const std::vector<const TrapCardData*>& trapCardDatas);
  void ShowBuildMenuUI();
  void HideBuildMenuUI();
  void ShowReplacementUI(const TrapCardData& oldTrap, const TrapCardData& nextTrap);
  void HideReplacementUI();
  void HideAllBuildMenu();

  void OnClickCancelChoice();
  void OnClickReplace();
  // Keeping the old trap and cancelling the replacement are the same thing.
  void OnClickCancelReplacement();

  TrapBuildMenuMode currentBuildMode() const { return _currentBuildMode; }
  TrapId replacementTrapId() const { return _replacementTrapId; }

 protected:
  void Awake() override;

 private:
  Engine::Ref<TrapBuildingSystem> _storedSystem;
  TrapId _replacementTrapId = TrapId::None;
  TrapBuildMenuMode _currentBuildMode = TrapBuildMenuMode::None;
};

}  // namespace Pitfray
