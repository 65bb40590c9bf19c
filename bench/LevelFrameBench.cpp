// One frame of the "Main" level, headless (no drawing), with N enemies chasing the player among
// the traps the bot built: everything the game runs per frame, from the joystick and the UI
// dispatch through enemies, attacks, traps, coins, health bars and the camera to the physics.
// The scene is the game's own, from content/, with the arena grown to hold N at the crowd
// density of bench/PhysicsBench.cpp; a frame is exactly one physics step (0.02 s), so it
// compares with BM_Box2DStep of the same N.
//
// Set-up: the bot plays the build phase until the first-wave limit holds; then the wave system is
// switched off (no more spawns) and N enemies of the level's first kind are placed on a grid
// around the player, each aimed at the player and registered with the health bars like the
// spawner does. Player and enemies are given health enough never to die, so N stays N.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/content/Content.h"
#include "app/scenes/Scenes.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/Player.h"
#include "game/level/EnemySpawnSystem.h"
#include "game/level/EnemyWaveData.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapLimitter.h"
#include "platform/engine/World.h"
#include "platform/vars/Assets.h"

#ifndef PITFRAY_SOURCE_DIR
#define PITFRAY_SOURCE_DIR "."
#endif

namespace {

constexpr float kStep = 0.02f;
constexpr float kSpacing = 1.2f;  // as the physics benchmark's crowd
constexpr int kWarmUpSteps = 250;
constexpr int kHealth = 1 << 29;

int Columns(int n) {
  return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
}

void Immortal(Pitfray::HealthComponent* health) {
  if (!health) return;
  health->initialValue.SetConstant(kHealth);
  health->value = kHealth;
}

class LevelFrame {
 public:
  explicit LevelFrame(int n)
      : _content(Pitfray::LoadContent(PITFRAY_SOURCE_DIR "/content")),
        _worldPtr(std::make_unique<Engine::World>(Engine::WorldOptions{true, 1})),
        _world(*_worldPtr) {
    // Room for the crowd: its grid, a ring of spare cells and a margin, never smaller than the
    // level's own arena.
    float side = kSpacing * static_cast<float>(Columns(n) + 2) + 6.0f;
    _content.level.arena.width = std::max(_content.level.arena.width, side);
    _content.level.arena.depth = std::max(_content.level.arena.depth, side);
    Pitfray::RegisterScenes(_world, _content);
    _world.LoadScene("Main");
    BuildTraps();
    SpawnCrowd(n);
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }
  ~LevelFrame() {
    // The scene lets go of the shared assets before they go.
    _worldPtr.reset();
    Engine::Assets::Instance().Clear();
  }

  void Step() { _world.Step(kStep); }
  size_t enemies() {
    std::vector<Pitfray::Enemy*> all;
    _world.FindObjectsByType(all);
    return all.size();
  }
  size_t traps() { return _building ? _building->trapsBuilt().size() : 0; }

 private:
  void BuildTraps() {
    Pitfray::Autoplay bot(_world, 1);
    _world.SetInputSource(&bot);
    for (int frame = 0; frame < 60 * 60; ++frame) {
      _world.Step();
      _building = _world.FindFirstObjectByType<Pitfray::TrapBuildingSystem>();
      auto* limit = _world.FindFirstObjectByType<Pitfray::TrapLimitter>();
      if (limit && limit->HasReachedLimit()) break;
    }
    _world.SetInputSource(nullptr);
    _world.Step();  // the release
    if (!_building || _building->trapsBuilt().empty()) throw std::runtime_error("the bot built no trap");
  }

  void SpawnCrowd(int n) {
    auto* waves = _world.FindFirstObjectByType<Pitfray::EnemyWaveSystem>();
    auto* spawner = _world.FindFirstObjectByType<Pitfray::EnemySpawnSystem>();
    auto* player = _world.FindFirstObjectByType<Pitfray::Player>();
    if (!waves || !spawner || !player || !waves->spawnWave || waves->spawnWave->WaveCount() == 0)
      throw std::runtime_error("the Main scene has no level systems");
    const Engine::Template<Pitfray::Enemy>& kind =
        waves->spawnWave->Wave(0).waveDatas.at(0).spawnStacks.at(0).enemyTemplate;
    // Nothing more comes: the crowd is all there is.
    waves->SetEnabled(false);
    Immortal(player->healthComponent);
    // A grid over the arena's middle, leaving room around the player and the traps.
    std::vector<Engine::Vector3> keepClear{player->transform().position()};
    for (const Pitfray::TrapsBuilt& t : _building->trapsBuilt())
      if (t.trapObject) keepClear.push_back(t.trapObject->transform().position());
    int cols = Columns(n) + 2;
    float offset = 0.5f * kSpacing * static_cast<float>(cols - 1);
    int placed = 0;
    for (int cell = 0; cell < cols * cols && placed < n; ++cell) {
      Engine::Vector3 at(static_cast<float>(cell % cols) * kSpacing - offset, 0,
                         static_cast<float>(cell / cols) * kSpacing - offset);
      bool clear = true;
      for (const Engine::Vector3& c : keepClear)
        if (Engine::Vector3(at.x - c.x, 0, at.z - c.z).magnitude() < 2.5f) clear = false;
      if (!clear) continue;
      ++placed;
      Pitfray::Enemy& enemy = Engine::Instantiate(kind, at, Engine::Quaternion::Identity());
      enemy.SetTarget(player);
      Immortal(enemy.healthComponent);
      enemy.SetHealthSystem(spawner->healthSystem());
      Immortal(enemy.healthComponent);
    }
  }

  Pitfray::Content _content;
  std::unique_ptr<Engine::World> _worldPtr;
  Engine::World& _world;
  Pitfray::TrapBuildingSystem* _building = nullptr;
};

void BM_LevelFrame(benchmark::State& state) {
  std::unique_ptr<LevelFrame> level;
  try {
    level = std::make_unique<LevelFrame>(static_cast<int>(state.range(0)));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto _ : state) level->Step();
  state.counters["enemies"] = static_cast<double>(level->enemies());
  state.counters["traps"] = static_cast<double>(level->traps());
}
BENCHMARK(BM_LevelFrame)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
