#include "app/autoplay/TutorialPlay.h"

#include "app/autoplay/LevelPlay.h"
#include "app/autoplay/Pointer.h"
#include "game/presentation/SimpleUITweener.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/tutorial/BuildTrapTutorial.h"
#include "game/tutorial/ReplaceTrapTutorial.h"
#include "game/tutorial/TutorialHUD_UI.h"
#include "game/tutorial/TutorialSystem.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pitfray {
namespace {

// The text the running tutorial shows now, if a tap may skip it.
template <class T>
bool Skippable(const T& tutorial) {
  const int step = tutorial.tutorialStep();
  return !tutorial.isCompleted() && step >= 0 && static_cast<size_t>(step) < tutorial.tutorialData.size() &&
         tutorial.tutorialData[static_cast<size_t>(step)].skippable;
}

bool CurrentTextSkippable(const BaseTutorial* tutorial) {
  if (auto* build = dynamic_cast<const BuildTrapTutorial*>(tutorial)) return Skippable(*build);
  if (auto* replace = dynamic_cast<const ReplaceTrapTutorial*>(tutorial)) return Skippable(*replace);
  return false;  // the end tutorial's closing texts cannot be skipped
}

}  // namespace

bool TutorialPlay::Plays(AutoplayFrame& frame) {
  if (!_sequencer && _looked != &frame.world.activeScene()) {
    _looked = &frame.world.activeScene();
    _sequencer = frame.world.FindFirstObjectByType<TutorialSystem>();
  }
  // The level's own behaviour starts on it here, as it would if asked itself.
  return _sequencer && _level.Plays(frame);
}

PointerIntent TutorialPlay::Decide(AutoplayFrame& frame) {
  if (TextToSkip(frame.now)) {
    auto* hud = _sequencer->currentTutorial() ? _sequencer->currentTutorial()->hudUI.get() : nullptr;
    PointerIntent tap = frame.pointer.ClickWhenReady(hud ? hud->textButton.get() : nullptr);
    if (tap.kind == PointerIntent::Kind::Click) {
      ++_skipped;
      _reading.clear();
    }
    // Standing still meanwhile: the button has to hold still under the finger first.
    return tap;
  }
  _level.PlayingTutorial();
  _level.PreferPoint(PointToSwap());
  return _level.Decide(frame);
}

bool TutorialPlay::TextToSkip(float now) {
  BaseTutorial* tutorial = _sequencer->currentTutorial();
  TutorialHUD_UI* hud = tutorial ? tutorial->hudUI.get() : nullptr;
  if (!hud || !hud->tutorialText || !hud->narratorBubble || !CurrentTextSkippable(tutorial)) {
    _reading.clear();
    return false;
  }
  // Read once it is all there, as a player reads it.
  if (hud->isTyping() || hud->narratorBubble->transform().localScale().x < 0.99f) {
    _reading.clear();
    return false;
  }
  if (_reading != hud->tutorialText->text) {
    _reading = hud->tutorialText->text;
    _readSince = now;
  }
  return now - _readSince >= kReadingTime;
}

// While the replace tutorial waits for the player on a ring, the ring of the first trap.
int TutorialPlay::PointToSwap() const {
  auto* replace = dynamic_cast<ReplaceTrapTutorial*>(_sequencer->currentTutorial());
  if (!replace || replace->isCompleted() || replace->steppedIntoPoint() ||
      replace->tutorialStep() < replace->stepsBeforeActionNeeded)
    return -1;
  TrapBuildingSystem* building = replace->trapBuildingSystem.get();
  if (!building) return -1;
  for (const TrapsBuilt& trap : building->trapsBuilt())
    if (trap.trapObject) return trap.index;
  return -1;
}

}  // namespace Pitfray
