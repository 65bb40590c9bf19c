#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "TestWorld.h"
#include "app/content/LevelContent.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/LevelScene.h"
#include "game/coins/CoinScript.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/Player.h"
#include "game/combat/Utils.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/SimpleUITweener.h"
#include "platform/vars/Assets.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

// Stands in for the player's weapons: every enemy within reach is pushed, damaged and told,
// as a thrown weapon does; the enemy's own invincibility window spaces the hits.
class TestHitter : public Engine::Component {
 public:
  Player* player = nullptr;
  DamageSystem* damage = nullptr;
  float reach = 8.0f;
  int hitDamage = 10;

 protected:
  void Update() override {
    std::vector<Enemy*> enemies;
    world().FindObjectsByType(enemies);
    for (Enemy* e : enemies) {
      if (Vector3::Distance(e->WorldPos(), player->WorldPos()) > reach) continue;
      if (damage->ApplyDamage(hitDamage, e->GetHealthComponent())) {
        e->GetMovementComponent()->AddExternalForce(
            Utils::GetKnockbackVelocity(player->WorldPos(), e->WorldPos(), 3.0f), 0.4f);
        e->OnHit(player->WorldPos(), HitData(hitDamage));
      }
    }
  }
};

class LevelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Assets::Instance().Clear();
    content = LoadLevelContent(std::string(PITFRAY_SOURCE_DIR) + "/content");
    tw = std::make_unique<TestWorld>(7);
    assets = std::make_unique<LevelAssets>(Engine::Assets::Instance());
  }
  void TearDown() override {
    tw.reset();
    assets.reset();
    Engine::Assets::Instance().Clear();
  }

  LevelContent content;
  std::unique_ptr<TestWorld> tw;
  std::unique_ptr<LevelAssets> assets;
};

TEST_F(LevelSceneTest, TheFirstLevelFromContentIsPlayedThroughToItsEnd) {
  assets->levelIndex.Initialize(0);
  assets->totalEnemies.Initialize(99);  // left over from an earlier level: reset at creation
  StandInPlayer sturdy;
  sturdy.health = 1000000;  // the loop is under test, not the player's survival
  RegisterLevelScene(tw->world(), content, "Level", sturdy);

  int starts = 0, ends = 0, completes = 0, deaths = 0;
  auto s1 = assets->waveStart.AddListener([&] { ++starts; });
  auto s2 = assets->waveEnd.AddListener([&] { ++ends; });
  auto s3 = assets->allWaveComplete.AddListener([&] { ++completes; });
  auto s4 = assets->enemyDeath.AddListener([&] { ++deaths; });
  // The first wave's coins are dropped out of the player's reach; the wave end pulls them in.
  int coinsAtFirstWaveEnd = -1, coinsAtSecondWaveStart = -1;
  auto s5 = assets->waveEnd.AddListener([&] {
    if (coinsAtFirstWaveEnd < 0) coinsAtFirstWaveEnd = assets->coinGainThisRun.Value();
  });
  int seenStarts = 0;
  auto s6 = assets->waveStart.AddListener([&] {
    if (++seenStarts == 2) coinsAtSecondWaveStart = assets->coinGainThisRun.Value();
  });

  tw->world().LoadScene("Level");
  tw->Step();
  Player* player = tw->world().FindFirstObjectByType<Player>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(assets->totalEnemies.Value(), 24);
  EXPECT_EQ(assets->numberOfWaves.Value(), 3);

  // Nothing happens until the minimum traps are built: the test opens the gate.
  tw->RunFor(3);
  EXPECT_EQ(starts, 0);
  EXPECT_FLOAT_EQ(assets->timeToNextSpawnStart.Value(), 15.0f);
  assets->hasSetMinimumTraps.SetValue(true);

  // The first enemies come for the player before anything hits them.
  ASSERT_TRUE(tw->RunUntil([&] { return tw->world().FindFirstObjectByType<Enemy>() != nullptr; }, 20));
  Enemy* first = tw->world().FindFirstObjectByType<Enemy>();
  const float startDistance = Vector3::Distance(first->WorldPos(), player->WorldPos());
  tw->RunFor(1);
  EXPECT_LT(Vector3::Distance(first->WorldPos(), player->WorldPos()), startDistance - 1.0f);

  auto& hitter = tw->Create("Hitter").AddComponent<TestHitter>();
  hitter.player = player;
  hitter.damage = &assets->damageSystem;
  ASSERT_TRUE(tw->RunUntil([&] { return completes > 0; }, 240))
      << "waves started " << starts << ", deaths " << deaths;
  tw->RunFor(2);

  EXPECT_EQ(starts, 3);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(deaths, 24);
  EXPECT_EQ(assets->enemyKilled.Value(), 24);
  EXPECT_EQ(assets->waveDisplayCounter.Value(), 3);
  EXPECT_EQ(tw->world().FindFirstObjectByType<Enemy>(), nullptr);

  // Coins dropped and were gathered: touched, pulled at the wave ends, and the last wave's
  // credited when the level ends.
  EXPECT_GE(coinsAtFirstWaveEnd, 0);
  EXPECT_GT(coinsAtSecondWaveStart, coinsAtFirstWaveEnd);
  const int beforeEnd = assets->coinGainThisRun.Value();
  assets->levelEnd.Raise(LevelEndData{true, {}});
  tw->RunFor(2);
  EXPECT_GE(assets->coinGainThisRun.Value(), beforeEnd);
  std::vector<CoinScript*> loose;
  tw->world().FindObjectsByType(loose);
  EXPECT_TRUE(loose.empty()) << loose.size() << " coins left on the ground";
  // 24 enemies dropping 10 to 29 each.
  EXPECT_GE(assets->coinGainThisRun.Value(), 24 * 10);
  EXPECT_LT(assets->coinGainThisRun.Value(), 24 * 30);
  EXPECT_EQ(completes, 1);
}

// The countdown shakes in its last seconds; once the wave starts it must stand upright again,
// or every later countdown starts tilted.
TEST_F(LevelSceneTest, TheCountdownTimerRestsUprightAfterItsRush) {
  assets->levelIndex.Initialize(0);
  RegisterLevelScene(tw->world(), content, "Level", StandInPlayer{});
  int starts = 0;
  auto s = assets->waveStart.AddListener([&] { ++starts; });
  tw->world().LoadScene("Level");
  tw->Step();
  HUD_UI* hud = tw->world().FindFirstObjectByType<HUD_UI>();
  ASSERT_NE(hud, nullptr);
  Engine::Transform& timer = hud->timeToNextWaveUI->transform();
  // Degrees off upright, either way.
  auto tilt = [&] {
    const float z = timer.localEulerAngles().z;
    return std::min(z, 360.0f - z);
  };
  assets->hasSetMinimumTraps.SetValue(true);
  hud->ShowTimer();
  float most = 0;
  ASSERT_TRUE(tw->RunUntil(
      [&] {
        most = std::max(most, tilt());
        return starts > 0;
      },
      20));
  EXPECT_GT(most, 3.0f) << "the rush ran";
  tw->RunFor(0.5);
  EXPECT_NEAR(tilt(), 0.0f, 1e-3f);
  hud->ShowTimer();  // the next countdown shows it as it is
  tw->RunFor(0.5);
  EXPECT_NEAR(tilt(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Pitfray::Testing
