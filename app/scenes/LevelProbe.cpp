/*
 * Finds the systems of a running level and keeps weak references to them. MainGameSystem stands
 * for the whole level: while it lives no search is made, and once it is gone the next Find starts
 * afresh.
 */
#include "app/scenes/LevelProbe.h"

#include "game/combat/JoystickSystem.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerWeapon.h"
#include "game/level/EnemyKillTrackingSystem.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameOverSystem.h"
#include "game/level/MainGameSystem.h"
#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapLimitter.h"
#include "platform/engine/World.h"

namespace Pitfray {

// False means either that the known level is still up or that there is none, so a caller tells the
// two apart by main().
bool LevelProbe::Find(Engine::World& world) {
  if (_main) return false;
  Reset();
  // Outside a level (boot, menus) there is nothing to find.
  MainGameSystem* main = world.FindFirstObjectByType<MainGameSystem>();
  // The Reset above has already dropped the old level's systems, so after a failed search no
  // accessor returns a stale one.
  if (!main) return false;
  _main = main;
  _waves = world.FindFirstObjectByType<EnemyWaveSystem>();
  _kills = world.FindFirstObjectByType<EnemyKillTrackingSystem>();
  _gameOver = world.FindFirstObjectByType<GameOverSystem>();
  _player = world.FindFirstObjectByType<Player>();
  _weapon = world.FindFirstObjectByType<PlayerWeapon>();
  _joystick = world.FindFirstObjectByType<JoystickSystem>();
  _buildPoints = world.FindFirstObjectByType<TrapBuildPointSystem>();
  _building = world.FindFirstObjectByType<TrapBuildingSystem>();
  _menu = world.FindFirstObjectByType<TrapBuildMenuUI>();
  _limitter = world.FindFirstObjectByType<TrapLimitter>();
  return true;
}

// After this, Find searches again and reports even the same level as new.
void LevelProbe::Reset() {
  _main.Reset();
  _waves.Reset();
  _kills.Reset();
  _gameOver.Reset();
  _player.Reset();
  _weapon.Reset();
  _joystick.Reset();
  _buildPoints.Reset();
  _building.Reset();
  _menu.Reset();
  _limitter.Reset();
}

}  // namespace Pitfray
