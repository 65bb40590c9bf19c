#pragma once
#include <optional>
#include <string>

#include "game/presentation/HUD_UI.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UIEvent.h"
#include "platform/vars/GameEvent.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Pitfray {

// The tutorial level's round HUD: besides the round HUD's elements, the narrator's speech bubble
// whose text is typed out a character at a time, the instruction panel for what the player has
// to do, a highlight around the countdown, and a switch that ends the round end banners. A click
// on the bubble's text is raised as `clickOnTutorialEvent`.
class TutorialHUD_UI : public HUD_UI {
 public:
  Engine::Ref<Engine::Text> tutorialText;
  Engine::Ref<Engine::Text> instructionText;
  Engine::Ref<Engine::Button> textButton;
  float characterDelay = 0.1f;  // seconds between two revealed characters
  Engine::GameEvent* clickOnTutorialEvent = nullptr;
  Engine::Ref<SimpleUITweener> narratorBubble;
  Engine::Ref<SimpleUITweener> instructionBubble;
  Engine::Ref<Engine::GameObject> timerFocus;

  // An instruction replaces the panel's text at once; a speech text is typed out from nothing.
  // Either stops a typewriter still running.
  void SetTutorialText(const std::string& text, bool instruction);
  void ShowSpeechBubble();
  void HideSpeechBubble();
  void ShowInstructionPanel();
  void HideInstructionPanel();
  void ShowTimerFocus();
  void HideTimerFocus();
  // No round end banner for the rest of the level.
  void DisableRoundEndBanner();
  void SpawnRoundEndBanner() override;

  bool isTyping() const;
  bool shouldShowEndBanner() const { return _shouldShowEndBanner; }

 protected:
  // Replaces the round HUD's first frame entirely: the coin counter and the round display are
  // not shown.
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Routine TweenTextRoutine(int target);
  void OnClickTutorialText();

  // The wait between characters, taken on the first frame; before it the field's value.
  std::optional<float> _characterDelay;
  Engine::RoutineHandle _tweenTextRoutine;
  bool _shouldShowEndBanner = true;
  Engine::UIEvent::ListenerId _clickListener = 0;
};

}  // namespace Pitfray
