/*
 * Answers the level's events with sounds and music. Start subscribes and sets up the shared
 * SpatialSound state, the event handlers play sounds or set flags, and Update turns the warning
 * flag into a steady heartbeat. Once `_ended` is set it stays set, which silences the heartbeat
 * and the round chime for the rest of the level.
 */
#include "game/audio/LevelSounds.h"

#include "game/audio/SoundNames.h"
#include "game/audio/SpatialSound.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Time.h"

namespace Pitfray {

void LevelSounds::Start() {
  // SpatialSound's state is shared, not this object's, so a quiet left from an earlier level is
  // lifted before this one begins.
  SpatialSound::SetArenaQuiet(false);
  SpatialSound::SetListener(listener.get());
  if (waveStartEvent) waveStartEvent->AddListener(this, &LevelSounds::OnWaveStart);
  if (waveEndEvent) waveEndEvent->AddListener(this, &LevelSounds::OnWaveEnd);
  if (allWaveCompleteEvent) allWaveCompleteEvent->AddListener(this, &LevelSounds::OnAllWavesComplete);
  if (levelEndEvent) levelEndEvent->AddListener(this, &LevelSounds::OnLevelEnd);
  if (healthWarningEvent) healthWarningEvent->AddListener(this, &LevelSounds::OnHealthWarning);
}

void LevelSounds::OnDestroy() {
  SpatialSound::SetArenaQuiet(false);
  // The hero goes with the scene, so the shared state must not keep pointing at it.
  SpatialSound::SetListener(nullptr);
  if (waveStartEvent) waveStartEvent->RemoveListener(this, &LevelSounds::OnWaveStart);
  if (waveEndEvent) waveEndEvent->RemoveListener(this, &LevelSounds::OnWaveEnd);
  if (allWaveCompleteEvent) allWaveCompleteEvent->RemoveListener(this, &LevelSounds::OnAllWavesComplete);
  if (levelEndEvent) levelEndEvent->RemoveListener(this, &LevelSounds::OnLevelEnd);
  if (healthWarningEvent) healthWarningEvent->RemoveListener(this, &LevelSounds::OnHealthWarning);
}

void LevelSounds::Update() {
  if (!warning()) return;
  _nextBeat -= Engine::Time::deltaTime();
  if (_nextBeat > 0.0f) return;
  // Added instead of assigned, so the overshoot carries over and the rhythm holds: at -0.02 with
  // an interval of 1.1 the next beat is due in 1.08 s.
  _nextBeat += heartbeatInterval;
  if (_nextBeat <= 0.0f) _nextBeat = heartbeatInterval;  // after a long frame, one beat only
  Engine::Audio::Play(SoundNames::LOW_HEALTH_WARNING);
}

void LevelSounds::OnWaveStart() {
  Engine::Audio::Play(SoundNames::ROUND_START);
}

void LevelSounds::OnAllWavesComplete() {
  // Mutes the round chime in OnWaveEnd, which works for the last round only if this event is
  // raised before that round's end.
  _allWavesComplete = true;
}

void LevelSounds::OnWaveEnd() {
  // The last round ends in the victory: its fanfare says it.
  if (!_allWavesComplete && !_ended) Engine::Audio::Play(SoundNames::ROUND_END);
}

void LevelSounds::OnLevelEnd(const LevelEndData& data) {
  // Only the first end counts; a second one would play another fanfare and restart the sting.
  if (_ended) return;
  _ended = true;
  // Running LoopingSounds see this in their next LateUpdate and stop.
  SpatialSound::SetArenaQuiet(true);
  Engine::Audio::Play(data.won ? SoundNames::VICTORY : SoundNames::DEFEAT);
  // The sting ducks the calm loop that fades in under it.
  Engine::Audio::PlayMusic(SoundNames::MENU_THEME, resultMusicFadeSeconds);
  Engine::Audio::Play(data.won ? SoundNames::VICTORY_STING : SoundNames::DEFEAT_STING);
}

void LevelSounds::OnHealthWarning(const bool& low) {
  // The first beat comes with the warning.
  if (low && !_warning) _nextBeat = 0.0f;
  // While the warning is already on, a repeated `true` leaves the timer alone, so frequent reports
  // do not bunch the beats.
  _warning = low;
}

}  // namespace Pitfray
