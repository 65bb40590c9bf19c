#pragma once
#include "game/level/SpawnWaveData.h"
#include "game/level/SpawnWaveDataCollection.h"
#include "platform/engine/Component.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

// Sets a level up when its scene is created (pools emptied, the saved level's waves chosen, the
// game clock restarted, the start announced) and keeps the game clock running every frame.
class MainGameSystem : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "Game";

  SpawnWaveData* gameSpawnWave = nullptr;
  Engine::Variable<int>* levelIndex = nullptr;
  SpawnWaveDataCollection* levelCollection = nullptr;
  Engine::GameEvent* levelStartedEvent = nullptr;

  void SetUpGameWaveSpawnData();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Pitfray
