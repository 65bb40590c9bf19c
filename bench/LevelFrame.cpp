/*
 * Sets up a playable level for timing and then advances it one fixed step at a time. The
 * constructor loads the content, widens the arena, loads the scene, lets a bot build traps, places
 * the crowd and runs one step. That order matters: the crowd is laid out around the traps already
 * built, and the pointers found on the way serve the accessors afterwards. A set-up that yields no
 * traps, level systems or enemies throws.
 */
#include "bench/LevelFrame.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/autoplay/Autoplay.h"
#include "app/scenes/Scenes.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/Player.h"
#include "game/level/EnemySpawnSystem.h"
#include "game/level/EnemyWaveData.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapLimitter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vars/Assets.h"

#ifndef PITFRAY_SOURCE_DIR
// This has to be a string literal, since it is joined to "/content" at compile time; the fallback
// looks in the working directory.
#define PITFRAY_SOURCE_DIR "."
#endif

namespace {

constexpr float kSpacing = 1.2f;  // the physics benchmarks' crowd density
// About 537 million, a quarter of the 32-bit int range, which leaves headroom for sums.
constexpr int kHealth = 1 << 29;

// The side of the smallest square grid that holds n: 100 gives 10, 101 gives 11.
int Columns(int n) {
  return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
}

void Immortal(Pitfray::HealthComponent* health) {
  if (!health) return;
  health->initialValue.SetConstant(kHealth);
  health->value = kHealth;
}

}  // namespace

LevelFrame::LevelFrame(int n)
    : _content(Pitfray::LoadContent(PITFRAY_SOURCE_DIR "/content")),
      _worldPtr(std::make_unique<Engine::World>(Engine::WorldOptions{true, 1})),
      _world(*_worldPtr) {
  // Room for the crowd: its grid, a ring of spare cells and a margin, never smaller than the
  // level's own arena.
  float side = kSpacing * static_cast<float>(Columns(n) + 2) + 6.0f;
  // The arena has to grow before the scene is built from it. For 1000 enemies the side is 1.2 *
  // (32 + 2) + 6 = 46.8.
  _content.level.arena.width = std::max(_content.level.arena.width, side);
  _content.level.arena.depth = std::max(_content.level.arena.depth, side);
  Pitfray::RegisterScenes(_world, _content);
  _world.LoadScene("Main");
  BuildTraps();
  SpawnCrowd(n);
  Step();
}

LevelFrame::~LevelFrame() {
  // The scene lets go of the shared assets before they go.
  _worldPtr.reset();
  Engine::Assets::Instance().Clear();
}

void LevelFrame::Step() {
  _world.Step(kStep);
}

b2World& LevelFrame::box2d() {
  return _world.GetModule<Engine::PhysicsWorld>().box2d();
}

// Every fixture of the body must carry its Collider in the user data, as it is read without a
// check. The rigid body's object is asked first, so a collider on a child object still counts for
// the enemy that moves it. A body without fixtures gives false.
bool LevelFrame::IsEnemyBody(b2Body& body) {
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const auto* collider = reinterpret_cast<const Engine::Collider*>(f->GetUserData().pointer);
    const Engine::Rigidbody* rb = collider->attachedRigidbody();
    const Engine::GameObject& owner = rb ? rb->gameObject() : collider->gameObject();
    if (owner.GetComponent<Pitfray::Enemy>()) return true;
  }
  return false;
}

size_t LevelFrame::enemies() {
  std::vector<Pitfray::Enemy*> all;
  _world.FindObjectsByType(all);
  return all.size();
}

size_t LevelFrame::traps() const {
  return _building ? _building->trapsBuilt().size() : 0;
}

void LevelFrame::BuildTraps() {
  Pitfray::Autoplay bot(_world, 1);
  _world.SetInputSource(&bot);
  // At most 3600 frames are played. Running out of them is no error in itself; only ending without
  // a trap is.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    _world.Step();
    _building = _world.FindFirstObjectByType<Pitfray::TrapBuildingSystem>();
    auto* limit = _world.FindFirstObjectByType<Pitfray::TrapLimitter>();
    if (limit && limit->HasReachedLimit()) break;
  }
  // The bot is a local object, so the world must drop its pointer before this method returns.
  _world.SetInputSource(nullptr);
  _world.Step();  // the release
  if (!_building || _building->trapsBuilt().empty()) throw std::runtime_error("the bot built no trap");
}

void LevelFrame::SpawnCrowd(int n) {
  auto* waves = _world.FindFirstObjectByType<Pitfray::EnemyWaveSystem>();
  auto* spawner = _world.FindFirstObjectByType<Pitfray::EnemySpawnSystem>();
  _player = _world.FindFirstObjectByType<Pitfray::Player>();
  if (!waves || !spawner || !_player || !waves->spawnWave || waves->spawnWave->WaveCount() == 0)
    throw std::runtime_error("the Main scene has no level systems");
  // The at() calls throw if the first wave has no data or no spawn stack.
  const Engine::Template<Pitfray::Enemy>& kind =
      waves->spawnWave->Wave(0).waveDatas.at(0).spawnStacks.at(0).enemyTemplate;
  // Nothing more comes: the crowd is all there is.
  waves->SetEnabled(false);
  Immortal(_player->healthComponent);
  // A grid over the arena's middle, leaving room around the player and the traps.
  std::vector<Engine::Vector3> keepClear{_player->transform().position()};
  for (const Pitfray::TrapsBuilt& t : _building->trapsBuilt())
    if (t.trapObject) keepClear.push_back(t.trapObject->transform().position());
  // Two extra columns make up for the cells skipped near the player and traps: 100 enemies get 12
  // x 12 = 144 cells, with centres from -6.6 to 6.6. Filling stops at n enemies or at the last
  // cell, so enemies() tells how many there are.
  int cols = Columns(n) + 2;
  float offset = 0.5f * kSpacing * static_cast<float>(cols - 1);
  int placed = 0;
  for (int cell = 0; cell < cols * cols && placed < n; ++cell) {
    Engine::Vector3 at(static_cast<float>(cell % cols) * kSpacing - offset, 0,
                       static_cast<float>(cell / cols) * kSpacing - offset);
    bool clear = true;
    // Distance is measured on the ground plane, so an object's height does not shrink the gap
    // around it.
    for (const Engine::Vector3& c : keepClear)
      if (Engine::Vector3(at.x - c.x, 0, at.z - c.z).magnitude() < 2.5f) clear = false;
    if (!clear) continue;
    ++placed;
    Pitfray::Enemy& enemy = Engine::Instantiate(kind, at, Engine::Quaternion::Identity());
    if (!_firstEnemy) _firstEnemy = &enemy;
    enemy.SetTarget(_player);
    // Health is set on both sides of SetHealthSystem, so the large value is there when the enemy
    // is registered and also stands afterwards.
    Immortal(enemy.healthComponent);
    enemy.SetHealthSystem(spawner->healthSystem());
    Immortal(enemy.healthComponent);
  }
  // This also catches n = 0, since firstEnemy() dereferences the pointer unchecked.
  if (!_firstEnemy) throw std::runtime_error("no room for the crowd");
}
