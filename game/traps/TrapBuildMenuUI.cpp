/*
 * Runs the two panels through which the player picks a trap or confirms a replacement. The caller
 * fills the buttons with SetUpButtons, which also stores the building system, and only then shows
 * the selection; a pick on an occupied point brings up the replacement panel instead. The current
 * mode tells HideAllBuildMenu which panel to close, and the cancel and replace clicks report back
 * to the stored system.
 */
#include "game/traps/TrapBuildMenuUI.h"

#include <algorithm>

#include "framework/logging/DevLog.h"
#include "game/presentation/SimpleUITweener.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapChoiceButton.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Pitfray {

void TrapBuildMenuUI::Awake() {
  if (choiceCancelButton)
    choiceCancelButton->onClick.AddListener(this, &TrapBuildMenuUI::OnClickCancelChoice);
  if (keepOldButton) keepOldButton->onClick.AddListener(this, &TrapBuildMenuUI::OnClickCancelReplacement);
  if (replaceButton) replaceButton->onClick.AddListener(this, &TrapBuildMenuUI::OnClickReplace);
  if (cancelButton) cancelButton->onClick.AddListener(this, &TrapBuildMenuUI::OnClickCancelReplacement);
}

void TrapBuildMenuUI::SetUpButtons(TrapBuildingSystem* trapBuildingSystem,
                                   const std::vector<const TrapCardData*>& trapCardDatas) {
  // Clicks before this first call find no system: cancelling then just closes the panel and
  // replacing does nothing.
  _storedSystem = trapBuildingSystem;
  const size_t buttons = choiceButtons.size();
  size_t i = 0;
  for (; i < trapCardDatas.size() && i < buttons; ++i) {
    const TrapCardData& card = *trapCardDatas[i];
    if (choiceButtons[i])
      choiceButtons[i]->SetUpButton(_storedSystem.get(),
                                    {card.trapSprite, card.trapDisplayName, card.id, card.trapDescription});
    if (choiceButtons[i]) choiceButtons[i]->gameObject().SetActive(true);
  }
  // A placeholder promises kinds still to come: shown only where the choices outnumber the kinds.
  size_t kinds = 0;
  if (const TrapBuildingSystem* system = _storedSystem.get())
    for (const TrapCardData* card : system->trapDatas) kinds += card ? 1 : 0;
  const size_t choices = static_cast<size_t>(std::max(trapChoices.Value(), 0));
  // With 3 choices, 2 offered cards and 5 kinds the third button is switched off; with only 2
  // kinds in all it shows the placeholder.
  const bool placeholders = choices > kinds;
  // Buttons from trapChoices on are left as they are.
  for (; i < choices && i < buttons; ++i) {
    if (!choiceButtons[i]) continue;
    choiceButtons[i]->SetUpButton(_storedSystem.get(), {comingSoonSprite, comingSoonText, TrapId::None, ""});
    choiceButtons[i]->gameObject().SetActive(placeholders);
  }
}

void TrapBuildMenuUI::ShowBuildMenuUI() {
  _currentBuildMode = TrapBuildMenuMode::Selection;
  // Switched on before the animation starts; no method here switches the menu's own object off
  // again, hiding is left to the tweener.
  gameObject().SetActive(true);
  if (trapSelection) trapSelection->DoShowAnim();
}

void TrapBuildMenuUI::HideBuildMenuUI() {
  _currentBuildMode = TrapBuildMenuMode::None;
  if (trapSelection) trapSelection->DoHideAnim();
}

void TrapBuildMenuUI::ShowReplacementUI(const TrapCardData& oldTrap, const TrapCardData& nextTrap) {
  _currentBuildMode = TrapBuildMenuMode::Replacement;
  // Kept for OnClickReplace, which gets no id of its own from the button.
  _replacementTrapId = nextTrap.id;
  if (oldTrapImage) oldTrapImage->sprite = oldTrap.trapSprite;
  if (newTrapImage) newTrapImage->sprite = nextTrap.trapSprite;
  gameObject().SetActive(true);
  if (trapSelection) trapSelection->DoHideAnim();
  if (replacementSelection) replacementSelection->DoShowAnim();
}

void TrapBuildMenuUI::HideReplacementUI() {
  _currentBuildMode = TrapBuildMenuMode::None;
  if (replacementSelection) replacementSelection->DoHideAnim();
}

void TrapBuildMenuUI::HideAllBuildMenu() {
  // Goes by the mode, so a call with nothing open starts no hide animation.
  switch (_currentBuildMode) {
    case TrapBuildMenuMode::None:
      break;
    case TrapBuildMenuMode::Selection:
      HideBuildMenuUI();
      break;
    case TrapBuildMenuMode::Replacement:
      HideReplacementUI();
      break;
  }
}

void TrapBuildMenuUI::OnClickCancelChoice() {
  if (_storedSystem) _storedSystem->CanceledTrapBuilding();
  HideBuildMenuUI();
}

void TrapBuildMenuUI::OnClickCancelReplacement() {
  // Forgets the pick, so a late tap on the replace button takes the random branch, whose order is
  // ignored because the cancel has closed the build flow.
  _replacementTrapId = TrapId::None;
  if (_storedSystem) _storedSystem->CanceledTrapBuilding();
  HideReplacementUI();
}

void TrapBuildMenuUI::OnClickReplace() {
  if (!_storedSystem) return;
  TrapId id = _replacementTrapId;
  if (id == TrapId::None) {
    Korvelsoft::DevLog::LogWarning(
        LOG_CATEGORY, "Something that shouldn't happen. We will randomly assign a trap now for replacement");
    const TrapCardData* card = _storedSystem->GetSingleRandomTrap(TrapId::None);
    if (!card) {
      // The point's type has no card at all: nothing can replace the trap, so keep it.
      OnClickCancelReplacement();
      return;
    }
    id = card->id;
    _replacementTrapId = id;
  }
  // Building hides the selection panel and resets the mode, but the replacement panel is closed
  // only by the next call.
  _storedSystem->SendReplacementOrder(id);
  HideReplacementUI();
}

}  // namespace Pitfray
