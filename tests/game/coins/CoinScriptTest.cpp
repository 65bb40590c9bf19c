#include "CoinFixture.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

class CoinScriptTest : public CoinFixture {
 protected:
  CoinScript& One(Vector3 at = {0, 0, 0}, float force = 0.0f) {
    Drop(7, 1, at, force);
    return *ActiveCoins().at(0);
  }
};

TEST_F(CoinScriptTest, AHopOfTwoAndAHalfInOneAndAQuarterSecondsBouncesTwiceThenRests) {
  UseCoins({.height = {2.5f, 2.5f}, .timeToMaxHeight = {1.25f, 1.25f}});
  CoinScript& coin = One();
  EXPECT_FLOAT_EQ(coin.gravity(), -3.2f);
  EXPECT_FLOAT_EQ(coin.velocity().y, 4.0f);

  tw.RunFor(1.25);
  EXPECT_NEAR(coin.transform().position().y, 2.5f, 1e-3f);

  // Each landing keeps half the vertical speed: about 2, then about 1; the landing at about
  // 0.5 is the last.
  std::vector<float> rebounds, landings;
  float previous = coin.velocity().y;
  ASSERT_TRUE(tw.RunUntil(
      [&] {
        const float vy = coin.velocity().y;
        if (previous < 0 && vy >= 0 && !coin.stopped()) {
          rebounds.push_back(vy);
          landings.push_back(tw.time());
        }
        previous = vy;
        return coin.stopped();
      },
      10));
  // Landings are seen a frame late, so each rebound is a little faster than the exact one; at
  // 60 frames a second the third (about 0.53) still bounces, and the fourth rests.
  ASSERT_GE(rebounds.size(), 2u);
  EXPECT_NEAR(landings[0], 2.5f, 0.05f);
  EXPECT_NEAR(rebounds[0], 2.0f, 0.03f);
  EXPECT_NEAR(rebounds[1], 1.0f, 0.03f);
  for (float r : rebounds) EXPECT_GT(r, 0.5f);
  EXPECT_LE(coin.velocity().y, 0.5f);  // the rebound it would have had
  EXPECT_LT(tw.time(), 5.0f);
  EXPECT_EQ(coin.transform().position().y, 0.0f);
  const Vector3 rest = coin.transform().position();
  tw.RunFor(1);
  EXPECT_EQ(coin.transform().position(), rest);
}

TEST_F(CoinScriptTest, TheSidewaysLaunchSpeedIsKeptUntilTheCoinStops) {
  CoinScript& coin = One({0, 0, 0}, 2.0f);
  const Vector3 v = coin.velocity();
  EXPECT_LE(Engine::Vector2(v.x, v.z).magnitude(), 2.0f + 1e-4f);
  tw.RunFor(0.5);
  EXPECT_EQ(coin.velocity().x, v.x);
  EXPECT_EQ(coin.velocity().z, v.z);
  EXPECT_NEAR(coin.transform().position().x, v.x * 0.5f, 1e-3f);
}

TEST_F(CoinScriptTest, TouchingThePlayerCreditsTheCoinWithASparkle) {
  CoinScript& coin = One({3, 0, 3});
  ASSERT_TRUE(tw.RunUntil([&] { return coin.stopped(); }, 10));
  player->transform().SetPosition(coin.transform().position());
  tw.Step(2);
  EXPECT_EQ(coinsThisRun.Value(), 7);
  EXPECT_TRUE(coin.Collected());
  EXPECT_TRUE(coin.inPool());
  EXPECT_EQ(CountedPickup::shown, 1);
}

TEST_F(CoinScriptTest, OnlyTheCollectingTagCounts) {
  CoinScript& coin = One({3, 0, 3});
  ASSERT_TRUE(tw.RunUntil([&] { return coin.stopped(); }, 10));
  auto& other = tw.Create("Enemy");
  other.tag = "Enemy";
  other.AddComponent<Engine::Rigidbody>();
  other.AddComponent<Engine::SphereCollider>().radius = 0.5f;
  other.transform().SetPosition(coin.transform().position());
  tw.Step(3);
  EXPECT_EQ(coinsThisRun.Value(), 0);
  EXPECT_TRUE(coin.gameObject().activeSelf());
}

TEST_F(CoinScriptTest, APulledCoinIsCreditedOnTouchWithoutASparkle) {
  CoinScript& coin = One({3, 0, 3}, 1.0f);
  tw.Step(10);  // still in the air
  coin.TweenToTarget(player->transform());
  const float before = Vector3::Distance(coin.transform().position(), player->transform().position());
  tw.Step();
  const float after = Vector3::Distance(coin.transform().position(), player->transform().position());
  EXPECT_NEAR(after, before * 0.75f, 1e-2f);  // a quarter of the way per frame
  ASSERT_TRUE(tw.RunUntil([&] { return coin.Collected(); }, 5));
  EXPECT_EQ(coinsThisRun.Value(), 7);
  EXPECT_EQ(CountedPickup::shown, 0);
}

}  // namespace
}  // namespace Pitfray::Testing
