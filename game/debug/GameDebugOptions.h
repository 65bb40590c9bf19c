#pragma once
#include <string>
#include <vector>

#include "platform/debug/DebugOptions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

class EnemyWaveSystem;
class InvincibilitySystem;
class Player;

// The game's debug options, registered while this component is enabled: debug shapes, the frame
// time graph, enemy and object counts, an invincible player, 1000 coins more, skipping to the
// next wave, winning or losing the level, and the time scale. They are cheats, so the level
// assembly adds this only where debug options are wanted. Each does what a player would see:
// coins go to the level's counter, a skipped or won wave ends with its enemies' deaths, a lost
// level is the player's death.
class GameDebugOptions : public Engine::Component {
 public:
  static constexpr const char* SHOW_DEBUG_SHAPES = "Show debug shapes";
  static constexpr const char* FRAME_TIME_GRAPH = "Frame time graph";
  static constexpr const char* ENEMY_AND_OBJECT_COUNTS = "Enemy and object counts";
  static constexpr const char* INVINCIBLE_PLAYER = "Invincible player";
  static constexpr const char* ADD_COINS = "Add 1000 coins";
  static constexpr const char* SKIP_TO_NEXT_WAVE = "Skip to the next wave";
  static constexpr const char* WIN_LEVEL = "Win the level";
  static constexpr const char* LOSE_LEVEL = "Lose the level";
  static constexpr const char* TIME_SCALE = "Time scale";
  static constexpr float TIME_SCALES[] = {0.5f, 1.0f, 2.0f, 4.0f};

  Engine::Ref<Player> player;
  Engine::Ref<EnemyWaveSystem> waveSystem;
  InvincibilitySystem* invincibilitySystem = nullptr;
  Engine::Variable<int>* coinGainThisRun = nullptr;
  int coinsToAdd = 1000;

  void AddCoins();
  void SkipToNextWave();
  void WinLevel();
  void LoseLevel();
  void SetPlayerInvincible(bool on);
  bool playerInvincible() const { return _invincible; }
  bool showingCounts() const { return _showCounts; }
  // The counts as shown: living enemies and objects of the world.
  std::string CountsText() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Every living enemy dies in its next update, through its own death.
  void KillEnemies();

  std::vector<Engine::DebugOptions::Handle> _options;
  bool _invincible = false;
  bool _showCounts = false;
};

}  // namespace Pitfray
