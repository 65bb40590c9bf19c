#pragma once
#include "game/level/SpawnWaveData.h"
#include "game/level/SpawnWaveDataCollection.h"
#include "platform/engine/Component.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

// Sets a level up when its scene is created (pools emptied, the waves of the level to play
// chosen, the game clock restarted, the start announced) and keeps the game clock running every
// frame.
class MainGameSystem : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "Game";
  // The shared variables' names.
  static constexpr const char* LEVEL_TO_PLAY = "levelToPlay";
  static constexpr const char* LEVEL_PLAYED = "levelPlayed";

  SpawnWaveData* gameSpawnWave = nullptr;
  Engine::Variable<int>* levelIndex = nullptr;
  // A won level played again (from the main menu): while it holds 0 or more, its level is set up
  // instead of the saved index's, which is then left alone. Null or below 0: no replay.
  Engine::Variable<int>* levelToPlay = nullptr;
  // Set to the level set up, before the start is announced: what the analytics report.
  Engine::Variable<int>* levelPlayed = nullptr;
  SpawnWaveDataCollection* levelCollection = nullptr;
  Engine::GameEvent* levelStartedEvent = nullptr;

  void SetUpGameWaveSpawnData();

  // The level a scene sets up, 0-based, for `count` levels: `levelToPlay` when it is 0 or more,
  // else the saved index; either clamped into the list. The level's assembly chooses its spawn
  // positions and build points by the same rule.
  static int LevelToSetUp(int levelIndex, int levelToPlay, int count);
  // Whether the level set up is a replay.
  static bool IsReplay(const Engine::Variable<int>* levelToPlay) {
    return levelToPlay && levelToPlay->Value() >= 0;
  }
  // The level this scene set up (-1 before its creation step).
  int playedLevel() const { return _playedLevel; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  int _playedLevel = -1;
};

}  // namespace Pitfray
