#pragma once
#include "platform/engine/Ref.h"

namespace Engine {
class World;
}

namespace Pitfray {

class EnemyKillTrackingSystem;
class EnemyWaveSystem;
class GameOverSystem;
class JoystickSystem;
class MainGameSystem;
class Player;
class PlayerWeapon;
class TrapBuildMenuUI;
class TrapBuildPointSystem;
class TrapBuildingSystem;
class TrapLimitter;

// The systems of the level scene that is up, as whoever watches the game from outside finds
// them: the bot and the run report. The level's systems are created with its scene, so one look
// a frame finds them in the level's first frame; the weak references let go when the scene goes.
class LevelProbe {
 public:
  // Looks for a level unless the one found last is still up. True when it found a new one.
  bool Find(Engine::World& world);
  void Reset();

  MainGameSystem* main() const { return _main.get(); }
  EnemyWaveSystem* waves() const { return _waves.get(); }
  EnemyKillTrackingSystem* kills() const { return _kills.get(); }
  GameOverSystem* gameOver() const { return _gameOver.get(); }
  Player* player() const { return _player.get(); }
  PlayerWeapon* weapon() const { return _weapon.get(); }
  JoystickSystem* joystick() const { return _joystick.get(); }
  TrapBuildPointSystem* buildPoints() const { return _buildPoints.get(); }
  TrapBuildingSystem* building() const { return _building.get(); }
  TrapBuildMenuUI* menu() const { return _menu.get(); }
  TrapLimitter* limitter() const { return _limitter.get(); }

 private:
  Engine::Ref<MainGameSystem> _main;
  Engine::Ref<EnemyWaveSystem> _waves;
  Engine::Ref<EnemyKillTrackingSystem> _kills;
  Engine::Ref<GameOverSystem> _gameOver;
  Engine::Ref<Player> _player;
  Engine::Ref<PlayerWeapon> _weapon;
  Engine::Ref<JoystickSystem> _joystick;
  Engine::Ref<TrapBuildPointSystem> _buildPoints;
  Engine::Ref<TrapBuildingSystem> _building;
  Engine::Ref<TrapBuildMenuUI> _menu;
  Engine::Ref<TrapLimitter> _limitter;
};

}  // namespace Pitfray
