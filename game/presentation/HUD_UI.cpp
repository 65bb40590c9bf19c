/*
 * Passes calls from the round's flow on to the tweeners that animate the counters, and drives the
 * countdown's rush as a tween found by name. Banners are spawned under this object, and the
 * low-health warning follows a boolean event subscribed in Awake. Widgets, templates and an event
 * that are not set are skipped.
 */
#include "game/presentation/HUD_UI.h"

#include "game/presentation/SimpleUITweener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

namespace Pitfray {

void HUD_UI::Awake() {
  if (healthWarningEvent) healthWarningEvent->AddListener(this, &HUD_UI::OnHealthWarningEvent);
}

// The timer and the enemy counter are not shown here; they wait for ShowTimer and
// ShowEnemyCounter.
void HUD_UI::Start() {
  if (goldCounter) goldCounter->DoShowAnim();
  if (roundUI) roundUI->DoShowAnim();
}

void HUD_UI::OnDisable() {
  if (healthWarningEvent) healthWarningEvent->RemoveListener(this, &HUD_UI::OnHealthWarningEvent);
}

void HUD_UI::ShowTimer() {
  if (timeToNextWaveUI) timeToNextWaveUI->DoShowAnim();
}

void HUD_UI::HideTimer() {
  Engine::Tweens::Complete(timerRushAnim, false);
  Engine::Tweens::Rewind(timerRushAnim, true);
  if (timeToNextWaveUI) timeToNextWaveUI->DoHideAnim();
}

void HUD_UI::StartTimerRush() {
  if (timeToNextWaveUI) timeToNextWaveUI->CompleteShowAnim();
  // Found by its name alone, as in HideTimer, so this runs even when timeToNextWaveUI is not set.
  Engine::Tweens::Restart(timerRushAnim, true);
}

void HUD_UI::ShowEnemyCounter() {
  if (enemiesRemainingUI) enemiesRemainingUI->DoShowAnim();
}

void HUD_UI::HideEnemyCounter() {
  if (enemiesRemainingUI) enemiesRemainingUI->DoHideAnim();
}

void HUD_UI::BumpEnemyCounter() {
  if (enemiesRemainingUI) enemiesRemainingUI->DoCustomAnim(bumpAnim);
}

void HUD_UI::ShowCoinCounter() {
  if (goldCounter) goldCounter->DoShowAnim();
}

void HUD_UI::ShowRoundUI() {
  if (roundUI) roundUI->DoShowAnim();
}

void HUD_UI::SpawnRoundStartBanner() {
  if (roundStartTemplate) Engine::Instantiate(roundStartTemplate, &transform());
}

void HUD_UI::SpawnRoundEndBanner() {
  if (roundEndTemplate) Engine::Instantiate(roundEndTemplate, &transform());
}

// The event's value is the wanted state: true shows the warning object, false hides it.
void HUD_UI::OnHealthWarningEvent(bool show) {
  if (healthWarning) healthWarning->SetActive(show);
}

}  // namespace Pitfray
