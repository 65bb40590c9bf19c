#pragma once
// The "Main" level, headless (no drawing), with N enemies chasing the player among the traps the
// bot built: everything the game runs per frame, from the joystick and the UI dispatch through
// enemies, attacks, traps, coins, health bars and the camera to the physics. The scene is the
// game's own, from content/, with the arena grown to hold the crowd; a frame is exactly one
// physics step (0.02 s).
//
// Set-up: the bot plays the build phase until the first-wave limit holds; then the wave system is
// switched off (no more spawns) and N enemies of the level's first kind are placed on a grid
// around the player, each aimed at the player and registered with the health bars like the
// spawner does. Player and enemies are given health enough never to die, so N stays N. The
// constructor ends after the first frame, in which the crowd entered the simulation.
#include <box2d/box2d.h>

#include <memory>

#include "app/content/Content.h"

namespace Engine {
class World;
}
namespace Pitfray {
class Enemy;
class Player;
class TrapBuildingSystem;
}  // namespace Pitfray

class LevelFrame {
 public:
  static constexpr float kStep = 0.02f;

  explicit LevelFrame(int n);
  ~LevelFrame();
  LevelFrame(const LevelFrame&) = delete;
  LevelFrame& operator=(const LevelFrame&) = delete;

  void Step();

  b2World& box2d();
  const Pitfray::Enemy& firstEnemy() const { return *_firstEnemy; }
  const Pitfray::Player& player() const { return *_player; }
  // A body of an enemy: its own, or one a child collider of it moves on.
  static bool IsEnemyBody(b2Body& body);

  size_t enemies();
  size_t traps() const;

 private:
  void BuildTraps();
  void SpawnCrowd(int n);

  Pitfray::Content _content;
  std::unique_ptr<Engine::World> _worldPtr;
  Engine::World& _world;
  Pitfray::TrapBuildingSystem* _building = nullptr;
  Pitfray::Player* _player = nullptr;
  Pitfray::Enemy* _firstEnemy = nullptr;
};
