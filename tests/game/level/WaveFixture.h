/*
 * Gives wave tests a fixture that turns short tables of waves into the shared wave data and
 * connects a wave system to it. Spawns and round-end banners go to spies that only record them, so
 * no enemy ever exists and a test reports deaths itself through Kill. The start, end and
 * completion events are logged with the frame they came in. A test calls Build once, then steps
 * the world, usually with RunToWaveStart, and compares frames and shared variables.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "TweenClips.h"
#include "game/level/EnemySpawnSystem.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/SpawnWaveData.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/SimpleUITweener.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Pitfray::Testing {

// Records what the wave system asks to spawn, and in which frame, instead of spawning.
class SpySpawner : public EnemySpawnSystem {
 public:
  // The template's name stands for the enemy; the frame comes from the world's clock, so intervals
  // can be checked by subtraction.
  struct Spawn {
    std::string name;
    int64_t frame;
  };
  void SpawnEnemy(const Engine::Template<Enemy>& tmpl) override {
    spawns.push_back({tmpl.Name(), gameObject().world().clock().frameCount});
  }
  std::vector<Spawn> spawns;
};

// Counts the round-end banners, which the wave system spawns through the overridable call.
class SpyHUD : public HUD_UI {
 public:
  void SpawnRoundEndBanner() override { ++roundEndBanners; }
  int roundEndBanners = 0;
};

// `offset` counts from the start of the wave, not from the sub-wave before it. Each stack is a
// template name and how many of it to spawn.
struct SubWave {
  float offset;
  float intervalMin, intervalMax;
  std::vector<std::pair<std::string, int>> stacks;
};
// `countdown` is stored as the wave's secondsBeforeNextWave.
struct Wave {
  float countdown;
  std::vector<SubWave> subWaves;
};

// A wave system with its shared variables, events, a spying spawner and a HUD whose timer has
// "Show", "Hide" and "Rush" tweens.
class WaveFixture : public ::testing::Test {
 protected:
  // The subscription is kept next to the frames because listening ends when it is dropped.
  struct EventLog {
    std::vector<int64_t> frames;
    Engine::Subscription sub;
  };

  // A name used in several stacks gives the same template each time. It is returned by value, so a
  // later addition that moves the vector's storage does no harm.
  Engine::Template<Enemy> Tmpl(const std::string& name) {
    for (auto& t : _templates)
      if (t.Name() == name) return t;
    _templates.push_back(Engine::Template<Enemy>::Make(name, nullptr));
    return _templates.back();
  }

  // Belongs at the start of a test and is called once: a second call would make another HUD and
  // spawner and replace the logs' subscriptions. The returned system lets a test change a field
  // before stepping.
  EnemyWaveSystem& Build(const std::vector<Wave>& waves) {
    auto list = std::make_shared<EnemyWaveDataList>();
    for (const Wave& w : waves) {
      auto data = std::make_shared<EnemyWaveData>();
      data->secondsBeforeNextWave = Engine::Reference<float>(w.countdown);
      for (const SubWave& s : w.subWaves) {
        WaveData sub;
        sub.spawnTimerFromStartOfWave = s.offset;
        sub.spawnInterval = {s.intervalMin, s.intervalMax};
        for (auto& [name, count] : s.stacks) sub.spawnStacks.push_back({Tmpl(name), count});
        data->waveDatas.push_back(std::move(sub));
      }
      list->push_back(data);
    }
    spawnWave.enemyWaveData = list;

    auto& hudObject = tw.Create("HUD");
    auto& timerObject = tw->CreateGameObject("Timer", &hudObject.transform());
    timerObject.AddComponent<Engine::TweenAnimation>(Testing::ClipsFrom(R"([
      {"name": "Show", "property": "scale", "from": 0, "to": 1, "duration": 0.1},
      {"name": "Hide", "property": "scale", "from": 1, "to": 0, "duration": 0.1},
      {"name": "Rush", "property": "rotation", "from": 0, "to": 10, "duration": 0.5, "loops": -1, "loopType": "Yoyo"}
    ])"));
    timer = &timerObject.AddComponent<SimpleUITweener>();
    hud = &hudObject.AddComponent<SpyHUD>();
    hud->timeToNextWaveUI = timer;

    auto& systems = tw.Create("LevelSystems");
    spawner = &systems.AddComponent<SpySpawner>();
    auto& w = systems.AddComponent<EnemyWaveSystem>();
    w.spawnWave = &spawnWave;
    w.enemiesKilledCurrentWave = &killed;
    w.enemiesThisWave = &thisWave;
    w.numberOfWaves = &numberOfWaves;
    w.currentWaveIndex = &currentWaveIndex;
    w.waveDisplayCounter = &display;
    w.enemiesRemaining = &remaining;
    w.timeToNextSpawnStart = &timeToNext;
    w.hasSetMinimumTraps = &gate;
    w.waveStarted = &waveStarted;
    w.totalEnemies = &totalEnemies;
    w.enemyDeathEvent = &death;
    w.waveStartEvent = &waveStart;
    w.waveEndEvent = &waveEnd;
    w.allWaveCompleteEvent = &allComplete;
    w.enemySpawnSystem = spawner;
    w.hudUI = hud;
    Log(waveStart, starts);
    Log(waveEnd, ends);
    Log(allComplete, completes);
    return w;
  }

  // Captures the log by reference, so it must live as long as its subscription; the fixture's own
  // logs do.
  void Log(Engine::GameEvent& ev, EventLog& log) {
    log.sub = ev.AddListener([this, &log] { log.frames.push_back(tw.frame()); });
  }

  // Returns an empty tween when "Rush" is not among the tweens on the timer's object, so a test
  // can also check that it is absent.
  Engine::Tween RushTween() {
    std::vector<Engine::Tween> tweens;
    Engine::Tweens::TweensOf(Engine::TweenKey(timer->gameObject()), tweens);
    for (auto& t : tweens)
      if (t.id() == "Rush") return t;
    return {};
  }
  // False both when "Show" exists but is not playing and when there is no such tween.
  bool TimerShowPlaying() {
    std::vector<Engine::Tween> tweens;
    Engine::Tweens::TweensOf(Engine::TweenKey(timer->gameObject()), tweens);
    for (auto& t : tweens)
      if (t.id() == "Show") return t.IsPlaying();
    return false;
  }
  // Only raises the death event, which is all the wave system hears of a kill here.
  void Kill(int n = 1) {
    for (int i = 0; i < n; ++i) death.Raise();
  }
  // Steps until the wave system has started a wave; returns that frame.
  int64_t RunToWaveStart(double maxSeconds = 60) {
    // Remembers how many starts were logged, so a wave that began earlier does not end the wait.
    // On a timeout the check fails without stopping the test, and the result is the previous
    // start's frame, or -1 if there was none.
    size_t before = starts.frames.size();
    EXPECT_TRUE(tw.RunUntil([&] { return starts.frames.size() > before; }, maxSeconds));
    return starts.frames.empty() ? -1 : starts.frames.back();
  }

  // Assets outlive the world, as the registry's do.
  SpawnWaveData spawnWave;
  Engine::Variable<int> killed, thisWave, numberOfWaves, currentWaveIndex, display, remaining, totalEnemies;
  Engine::Variable<float> timeToNext;
  // The gate is bound to hasSetMinimumTraps and starts true; a test about waiting for traps must
  // set it to false itself.
  Engine::Variable<bool> gate{true}, waveStarted{false};
  Engine::GameEvent death, waveStart, waveEnd, allComplete;
  // Declared after the events, so the subscriptions inside are released before the events are
  // destroyed.
  EventLog starts, ends, completes;
  std::vector<Engine::Template<Enemy>> _templates;
  TestWorld tw;
  SpySpawner* spawner = nullptr;
  SpyHUD* hud = nullptr;
  SimpleUITweener* timer = nullptr;
};

}  // namespace Pitfray::Testing
