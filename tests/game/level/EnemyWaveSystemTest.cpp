#include <gtest/gtest.h>

#include <cfloat>

#include "WaveFixture.h"
#include "platform/engine/Debug.h"

namespace Pitfray::Testing {
namespace {

class EnemyWaveSystemTest : public WaveFixture {
 protected:
  EnemyWaveSystem& waves() { return *tw->FindFirstObjectByType<EnemyWaveSystem>(); }
  std::vector<int64_t> SpawnFrames() const {
    std::vector<int64_t> out;
    for (auto& s : spawner->spawns) out.push_back(s.frame);
    return out;
  }
  std::vector<std::string> SpawnNames() const {
    std::vector<std::string> out;
    for (auto& s : spawner->spawns) out.push_back(s.name);
    return out;
  }
};

TEST_F(EnemyWaveSystemTest, TheFirstFrameSetsTheCountersAndAddsToTheLevelTotal) {
  totalEnemies.Initialize(0);
  Build({{10, {{0, 1, 1, {{"Grunt", 3}, {"Shaman", 2}}}, {4, 1, 1, {{"Grunt", 1}}}}},
         {8, {{0, 1, 1, {{"Minotaur", 1}}}}}});
  tw.Step();
  EXPECT_EQ(currentWaveIndex.Value(), 0);
  EXPECT_EQ(numberOfWaves.Value(), 2);
  EXPECT_FLOAT_EQ(timeToNext.Value(), 10.0f - 1.0f / 60.0f);  // the first frame already counts
  EXPECT_EQ(totalEnemies.Value(), 7);
}

TEST_F(EnemyWaveSystemTest, TheTotalIsAddedToWhatTheVariableHeld) {
  totalEnemies.Initialize(5);
  Build({{10, {{0, 1, 1, {{"Grunt", 3}}}}}});
  tw.Step();
  EXPECT_EQ(totalEnemies.Value(), 8);
}

TEST_F(EnemyWaveSystemTest, TheClosedGateFreezesTheCountdownButDeathsStillCount) {
  gate.Initialize(false);
  Build({{0.5f, {{0, 1, 1, {{"Grunt", 2}}}}}});
  tw.Step(120);
  EXPECT_EQ(timeToNext.Value(), 0.5f);
  EXPECT_TRUE(starts.frames.empty());
  EXPECT_TRUE(spawner->spawns.empty());
  Kill();
  EXPECT_EQ(killed.Value(), 1);

  gate.SetValue(true);
  tw.Step(30);
  EXPECT_EQ(starts.frames.size(), 1u);
}

TEST_F(EnemyWaveSystemTest, AnOffsetZeroSubWaveSpawnsInTheFrameAfterTheCountdownEnds) {
  Build({{0.5f, {{0, 1, 1, {{"Grunt", 2}}}}}});
  bool startedWhenRaised = true;
  auto sub = waveStart.AddListener([&] { startedWhenRaised = waveStarted.Value(); });
  const int64_t start = RunToWaveStart();
  EXPECT_EQ(start, 30);
  EXPECT_FALSE(startedWhenRaised);  // listeners run before the wave is set up
  EXPECT_TRUE(waveStarted.Value());
  EXPECT_TRUE(spawner->spawns.empty());
  EXPECT_EQ(thisWave.Value(), 2);
  EXPECT_EQ(remaining.Value(), 2);
  EXPECT_EQ(killed.Value(), 0);
  tw.Step();
  ASSERT_EQ(spawner->spawns.size(), 1u);
  EXPECT_EQ(spawner->spawns[0].frame, start + 1);
}

TEST_F(EnemyWaveSystemTest, SubWavesAreQueuedOnePerFrameInListOrder) {
  // B shares A's offset; D's offset is smaller than C's but D is listed after it.
  Build({{0.5f,
          {{0, 10, 10, {{"A", 1}}},
           {0, 10, 10, {{"B", 1}}},
           {1.0f, 10, 10, {{"C", 1}}},
           {0.5f, 10, 10, {{"D", 1}}}}}});
  const int64_t start = RunToWaveStart();
  tw.RunFor(2);
  ASSERT_EQ(SpawnNames(), (std::vector<std::string>{"A", "B", "C", "D"}));
  auto frames = SpawnFrames();
  EXPECT_EQ(frames[0], start + 1);
  EXPECT_EQ(frames[1], start + 2);
  // The sub-wave clock first advances in the frame after the start: offset 1 s is reached
  // 60 frames later, give or take the float sum of frame deltas.
  EXPECT_GE(frames[2], start + 60);
  EXPECT_LE(frames[2], start + 61);
  EXPECT_EQ(frames[3], frames[2] + 1);
}

TEST_F(EnemyWaveSystemTest, AFixedIntervalDropsTheOvershootOfEveryWait) {
  Build({{0.5f, {{0, 2, 2, {{"Grunt", 2}, {"Shaman", 1}}}}}});
  RunToWaveStart();
  tw.RunFor(6);
  ASSERT_EQ(SpawnNames(), (std::vector<std::string>{"Grunt", "Grunt", "Shaman"}));
  auto frames = SpawnFrames();
  const int64_t gap1 = frames[1] - frames[0];
  const int64_t gap2 = frames[2] - frames[1];
  EXPECT_GE(gap1, 120);
  EXPECT_LE(gap1, 121);
  EXPECT_EQ(gap2, gap1);  // a carried overshoot would make the second wait a frame shorter
}

TEST_F(EnemyWaveSystemTest, TheLatestQueuedSubWaveSpawnsFirstWithinAFrame) {
  Build({{0.5f, {{0, 1.0f / 60.0f, 1.0f / 60.0f, {{"A", 3}}}, {0, 1, 1, {{"B", 1}}}}}});
  const int64_t start = RunToWaveStart();
  tw.Step(2);
  // Frame +1: A queued and spawns. Frame +2: B queued; the queue runs from its end, so B first.
  ASSERT_EQ(SpawnNames(), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(SpawnFrames(), (std::vector<int64_t>{start + 1, start + 2, start + 2}));
}

TEST_F(EnemyWaveSystemTest, AStackOfZeroStillSpawnsOneEnemy) {
  Build({{0.5f, {{0, 0.1f, 0.1f, {{"Ghost", 0}, {"Grunt", 1}}}}}});
  RunToWaveStart();
  tw.RunFor(1);
  EXPECT_EQ(SpawnNames(), (std::vector<std::string>{"Ghost", "Grunt"}));
  EXPECT_EQ(thisWave.Value(), 1);
}

struct RushCase {
  const char* name;
  float countdown;
  float rushTimer;
  int64_t rushFrame;  // frame (from the first) at which the rush starts
};

class EnemyWaveSystemRushTest : public EnemyWaveSystemTest, public ::testing::WithParamInterface<RushCase> {};

TEST_P(EnemyWaveSystemRushTest, TheRushStartsOnceInTheFirstFrameAtOrBelowTheThreshold) {
  const RushCase& c = GetParam();
  auto& waves =
      Build({{c.countdown, {{0, 1, 1, {{"Grunt", 1}}}}}, {c.countdown, {{0, 1, 1, {{"Grunt", 1}}}}}});
  waves.rushTimer = c.rushTimer;
  tw.Step(static_cast<int>(c.rushFrame) - 1);
  EXPECT_FALSE(waves.timerRushed());
  EXPECT_FALSE(RushTween().IsPlaying());
  tw.Step();
  EXPECT_TRUE(waves.timerRushed());
  EXPECT_TRUE(RushTween().IsPlaying());
  tw.Step(5);
  // Started once: a restart every frame would keep it at its beginning.
  EXPECT_NEAR(RushTween().Elapsed(), 5.0f / 60.0f, 1e-4);

  // The next countdown rushes again.
  RunToWaveStart();
  EXPECT_FALSE(waves.timerRushed());
  tw.Step(2);
  Kill();
  EXPECT_FALSE(waves.timerRushed());
  tw.Step(static_cast<int>(c.rushFrame));
  EXPECT_TRUE(waves.timerRushed());
}

INSTANTIATE_TEST_SUITE_P(Countdowns, EnemyWaveSystemRushTest,
                         ::testing::Values(RushCase{"AtTheDefaultThreshold", 5.0f, 3.0f, 120},
                                           RushCase{"AtADesignersThreshold", 5.0f, 4.5f, 30},
                                           RushCase{"ShorterThanTheThreshold", 2.0f, 3.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyWaveSystemTest, TheRushCanStartInTheFrameTheCountdownEnds) {
  auto& waves = Build({{0.01f, {{0, 1, 1, {{"Grunt", 1}}}}}});
  waves.rushTimer = 0.0f;
  // The rush snaps the timer's show animation to its end; here that is its only trace, since the
  // wave start in the same frame resets the rush.
  timer->transform().SetLocalScale(Engine::Vector3::zero());
  tw.Step();
  EXPECT_EQ(starts.frames.size(), 1u);
  EXPECT_FALSE(waves.timerRushed());
  EXPECT_EQ(timer->transform().localScale(), Engine::Vector3::one());
}

TEST_F(EnemyWaveSystemTest, HidingTheTimerAtTheWaveStartRewindsTheRush) {
  Build({{1.0f, {{0, 1, 1, {{"Grunt", 1}}}}}});
  RunToWaveStart();
  EXPECT_FALSE(RushTween().IsPlaying());
  EXPECT_EQ(RushTween().Elapsed(), 0.0f);
}

TEST_F(EnemyWaveSystemTest, WavesEndOnTheirDeathCountAndTheDisplayCounterFollows) {
  numberOfWaves.Initialize(3);  // from an earlier level of three waves
  Build({{0.5f, {{0, 0.1f, 0.1f, {{"Grunt", 2}}}}},
         {0.5f, {{0, 0.1f, 0.1f, {{"Grunt", 1}}}}},
         {0.5f, {{0, 0.1f, 0.1f, {{"Grunt", 1}}}}}});
  bool startedAtEnd = false;
  int indexAtEnd = -1;
  auto sub = waveEnd.AddListener([&] {
    startedAtEnd = waveStarted.Value();
    indexAtEnd = currentWaveIndex.Value();
  });
  tw.Step();
  EXPECT_EQ(display.Value(), 1);
  RunToWaveStart();
  EXPECT_EQ(display.Value(), 1);
  Kill();
  EXPECT_EQ(remaining.Value(), 1);
  EXPECT_TRUE(ends.frames.empty());
  Kill();
  EXPECT_EQ(remaining.Value(), 0);
  ASSERT_EQ(ends.frames.size(), 1u);
  EXPECT_TRUE(startedAtEnd);  // listeners see the new index while the wave still counts as running
  EXPECT_EQ(indexAtEnd, 1);
  EXPECT_FALSE(waveStarted.Value());
  EXPECT_FLOAT_EQ(timeToNext.Value(), 0.5f);
  EXPECT_EQ(display.Value(), 2);
  EXPECT_EQ(hud->roundEndBanners, 1);
  EXPECT_TRUE(TimerShowPlaying());

  RunToWaveStart();
  Kill();
  EXPECT_EQ(display.Value(), 3);
  RunToWaveStart();
  tw.Step(20);
  Engine::Debug::Capture capture;
  Kill();
  // The last wave's end: the win, and nothing of a wave end.
  EXPECT_EQ(display.Value(), 3);
  EXPECT_EQ(currentWaveIndex.Value(), 3);
  EXPECT_EQ(completes.frames.size(), 1u);
  EXPECT_EQ(ends.frames.size(), 2u);
  EXPECT_EQ(hud->roundEndBanners, 2);
  EXPECT_FALSE(TimerShowPlaying());
  EXPECT_TRUE(capture.Contains("<b><size=25>WON GAME!!</size></b>"));
  EXPECT_TRUE(waveStarted.Value());
  EXPECT_EQ(remaining.Value(), 0);

  // Terminal: no countdown, no spawns, and a stray death announces nothing again.
  const size_t spawned = spawner->spawns.size();
  tw.RunFor(5);
  Kill();
  EXPECT_EQ(spawner->spawns.size(), spawned);
  EXPECT_EQ(starts.frames.size(), 3u);
  EXPECT_EQ(completes.frames.size(), 1u);
  EXPECT_EQ(display.Value(), 3);
}

TEST_F(EnemyWaveSystemTest, TheDisplayCounterReadsZeroBeforeTheFirstLevel) {
  numberOfWaves.Initialize(0);
  Build({{0.5f, {{0, 1, 1, {{"Grunt", 1}}}}}, {0.5f, {{0, 1, 1, {{"Grunt", 1}}}}}});
  tw.Step();
  EXPECT_EQ(display.Value(), 0);  // clamped with the count from before this level
  RunToWaveStart();
  Kill();
  EXPECT_EQ(display.Value(), 2);
}

TEST_F(EnemyWaveSystemTest, TheSpawnQueueOutlivesTheEndOfItsWave) {
  // Deaths from elsewhere end the first wave while its sub-wave still has two enemies to spawn:
  // they keep coming through the countdown and the next wave.
  auto& w = Build({{0.5f, {{0, 1, 1, {{"Grunt", 3}}}}}, {0.5f, {{0, 5, 5, {{"Shaman", 1}}}}}});
  RunToWaveStart();
  tw.Step();
  Kill(3);
  EXPECT_EQ(ends.frames.size(), 1u);
  // The queue stands still through the countdown, then goes on.
  tw.RunFor(0.5);
  EXPECT_EQ(spawner->spawns.size(), 1u);
  tw.RunFor(3);
  EXPECT_EQ(starts.frames.size(), 2u);
  EXPECT_EQ(SpawnNames(), (std::vector<std::string>{"Grunt", "Shaman", "Grunt", "Grunt"}));
  EXPECT_TRUE(w.queuedSpawns().empty());
}

// The debug entries: a skipped wave ends with its last enemy standing, a completed level is a win.
TEST_F(EnemyWaveSystemTest, StoppedSpawningCountsTheUnspawnedOutOfTheWave) {
  Build({{0.5f, {{0, 1, 1, {{"Grunt", 3}, {"Shaman", 2}}}, {5, 1, 1, {{"Grunt", 4}}}}},
         {8, {{0, 1, 1, {{"A", 1}}}}}});
  RunToWaveStart();
  tw.Step(2);  // two spawned, one a second: only the first so far
  ASSERT_EQ(spawner->spawns.size(), 1u);
  EXPECT_EQ(thisWave.Value(), 9);
  waves().StopSpawning();
  EXPECT_EQ(thisWave.Value(), 1);
  EXPECT_EQ(remaining.Value(), 1);
  tw.Step(600);
  EXPECT_EQ(spawner->spawns.size(), 1u);
  EXPECT_TRUE(ends.frames.empty());
  Kill();
  EXPECT_EQ(ends.frames.size(), 1u);
  EXPECT_EQ(currentWaveIndex.Value(), 1);
  // The next wave runs as authored.
  RunToWaveStart();
  tw.Step(2);
  EXPECT_EQ(spawner->spawns.back().name, "A");
}

TEST_F(EnemyWaveSystemTest, StoppedSpawningWithNobodyLeftEndsTheWaveAtOnce) {
  Build({{0.5f, {{0, 0.1f, 0.1f, {{"Grunt", 5}}}}}, {8, {{0, 1, 1, {{"A", 1}}}}}});
  RunToWaveStart();
  tw.RunUntil([&] { return spawner->spawns.size() == 2; });
  Kill(2);
  EXPECT_TRUE(ends.frames.empty());
  waves().StopSpawning();
  EXPECT_EQ(ends.frames.size(), 1u);
  EXPECT_EQ(hud->roundEndBanners, 1);
  // Between waves there is nothing to stop.
  waves().StopSpawning();
  EXPECT_EQ(ends.frames.size(), 1u);
}

TEST_F(EnemyWaveSystemTest, ACompletedLevelIsWonOnceAndStartsNoMoreWaves) {
  Build({{0.5f, {{0, 1, 1, {{"Grunt", 3}}}}}, {8, {{0, 1, 1, {{"A", 1}}}}}});
  tw.Step();
  waves().CompleteLevel();
  EXPECT_EQ(completes.frames.size(), 1u);
  EXPECT_EQ(currentWaveIndex.Value(), 2);
  EXPECT_EQ(display.Value(), 2);
  waves().CompleteLevel();
  Kill();
  tw.Step(1200);
  EXPECT_EQ(completes.frames.size(), 1u);
  EXPECT_TRUE(starts.frames.empty());
  EXPECT_TRUE(spawner->spawns.empty());
}

}  // namespace
}  // namespace Pitfray::Testing
