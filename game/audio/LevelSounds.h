#pragma once
#include "game/shared/LevelEndData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray {

// What a level sounds like between its events: a fanfare when a round starts and a chime when
// it ends (the last round's end is the victory's), a heartbeat while the hero's health is low,
// and at the level's end the victory or defeat sound with its sting, the level's loop giving way
// to the calm one under the result screen while the arena falls quiet.
class LevelSounds : public Engine::Component {
 public:
  Engine::GameEvent* waveStartEvent = nullptr;
  Engine::GameEvent* waveEndEvent = nullptr;
  Engine::GameEvent* allWaveCompleteEvent = nullptr;
  LevelEndDataGameEvent* levelEndEvent = nullptr;
  Engine::GameEventOf<bool>* healthWarningEvent = nullptr;
  // Whom the arena is heard by (the hero).
  Engine::Ref<Engine::GameObject> listener;
  float heartbeatInterval = 1.1f;  // game seconds between warnings while health is low
  float resultMusicFadeSeconds = 2.0f;

  bool warning() const { return _warning && !_ended; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnWaveStart();
  void OnWaveEnd();
  void OnAllWavesComplete();
  void OnLevelEnd(const LevelEndData& data);
  void OnHealthWarning(const bool& low);

  bool _warning = false;
  bool _ended = false;
  bool _allWavesComplete = false;
  float _nextBeat = 0.0f;
};

}  // namespace Pitfray
