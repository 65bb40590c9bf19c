/*
 * Puts the tutorial's texts on screen and switches its extra HUD elements. A speech text is placed
 * in its label whole but invisible, and a routine then reveals it one character at a time, while
 * an instruction goes straight to its own label. Bubbles come and go by tweener animations, and a
 * click on the text is passed on as an event.
 */
#include "game/tutorial/TutorialHUD_UI.h"

#include "game/presentation/SimpleUITweener.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pitfray {

void TutorialHUD_UI::Start() {
  // From here on a change to the field no longer alters the typing speed.
  _characterDelay = characterDelay;
  if (Engine::Button* button = textButton.get())
    _clickListener = button->onClick.AddListener(this, &TutorialHUD_UI::OnClickTutorialText);
}

void TutorialHUD_UI::OnDestroy() {
  if (Engine::Button* button = textButton.get(); button && _clickListener)
    button->onClick.RemoveListener(_clickListener);
}

void TutorialHUD_UI::OnClickTutorialText() {
  if (clickOnTutorialEvent) clickOnTutorialEvent->Raise();
}

void TutorialHUD_UI::SetTutorialText(const std::string& text, bool instruction) {
  // Two typewriters would both raise the same label's count, so the old one ends first.
  if (_tweenTextRoutine) StopRoutine(_tweenTextRoutine);
  if (instruction) {
    if (instructionText) instructionText->text = text;
    return;
  }
  Engine::Text* label = tutorialText.get();
  if (!label) return;
  // Zeroed before the text is set, so the new text does not start with the old count.
  label->maxVisibleCharacters = 0;
  label->text = text;
  // Counted as the platform counts a string, markup included: the reveal runs a little past the
  // visible characters of a text with tags.
  _tweenTextRoutine = StartRoutine(TweenTextRoutine(Engine::Text::Utf16Length(text)));
}

Engine::Routine TutorialHUD_UI::TweenTextRoutine(int target) {
  const float delay = _characterDelay.value_or(characterDelay);
  while (target > 0) {
    --target;
    if (Engine::Text* label = tutorialText.get()) ++label->maxVisibleCharacters;
    // At the default 0.1 seconds, 30 characters take about 3 seconds.
    co_await Engine::WaitForSeconds(delay);
  }
  _tweenTextRoutine.Reset();
}

bool TutorialHUD_UI::isTyping() const {
  return IsRoutineRunning(_tweenTextRoutine);
}

void TutorialHUD_UI::ShowSpeechBubble() {
  if (narratorBubble) narratorBubble->DoShowAnim();
}

void TutorialHUD_UI::HideSpeechBubble() {
  if (narratorBubble) narratorBubble->DoHideAnim();
}

void TutorialHUD_UI::ShowInstructionPanel() {
  if (instructionBubble) instructionBubble->DoShowAnim();
}

void TutorialHUD_UI::HideInstructionPanel() {
  if (instructionBubble) instructionBubble->DoHideAnim();
}

void TutorialHUD_UI::ShowTimerFocus() {
  if (timerFocus) timerFocus->SetActive(true);
}

void TutorialHUD_UI::HideTimerFocus() {
  if (timerFocus) timerFocus->SetActive(false);
}

void TutorialHUD_UI::DisableRoundEndBanner() {
  _shouldShowEndBanner = false;
}

void TutorialHUD_UI::SpawnRoundEndBanner() {
  // Read when a banner is due, so a banner spawned earlier is left alone.
  if (_shouldShowEndBanner) HUD_UI::SpawnRoundEndBanner();
}

}  // namespace Pitfray
