#include "CoinFixture.h"

namespace Pitfray::Testing {
namespace {

class CoinGathererSystemTest : public CoinFixture {};

TEST_F(CoinGathererSystemTest, AWaveEndPullsTheLooseCoinsAndForgetsThem) {
  Drop(9, 3, {2, 0, 2});
  auto coins = ActiveCoins();
  ASSERT_EQ(coins.size(), 3u);
  coins[0]->InstantPickUp();  // already credited: skipped
  waveEnd.Raise();
  EXPECT_FALSE(coins[0]->tweeningToTarget());
  EXPECT_TRUE(coins[1]->tweeningToTarget());
  EXPECT_TRUE(coins[2]->tweeningToTarget());
  EXPECT_EQ(gatherer->registeredCount(), 0u);

  // At the level end the pulled coins are no longer registered: only their touch credits them.
  gameEnd.Raise(LevelEndData{});
  EXPECT_EQ(coinsThisRun.Value(), 3);
  ASSERT_TRUE(tw.RunUntil([&] { return coins[1]->Collected() && coins[2]->Collected(); }, 5));
  EXPECT_EQ(coinsThisRun.Value(), 9);
}

TEST_F(CoinGathererSystemTest, TheLevelEndCreditsEachRegisteredCoinOnceEvenWhenPooledTwice) {
  Drop(4, 1, {2, 0, 2});
  CoinScript* coin = ActiveCoins().at(0);
  coin->InstantPickUp();  // back in the pool, still registered and marked collected
  Drop(6, 1, {2, 0, 2});
  ASSERT_EQ(ActiveCoins().at(0), coin);  // the same instance again
  EXPECT_EQ(gatherer->registeredCount(), 2u);
  EXPECT_EQ(coinsThisRun.Value(), 4);
  gameEnd.Raise(LevelEndData{true, {}});
  EXPECT_EQ(coinsThisRun.Value(), 10);
  EXPECT_EQ(gatherer->registeredCount(), 0u);
  EXPECT_EQ(CountedPickup::shown, 0);
}

TEST_F(CoinGathererSystemTest, ADisabledGathererNoLongerListens) {
  Drop(5, 1, {2, 0, 2});
  gatherer->SetEnabled(false);
  gameEnd.Raise(LevelEndData{});
  EXPECT_EQ(coinsThisRun.Value(), 0);
  EXPECT_EQ(CoinGathererSystem::instance, gatherer);
}

}  // namespace
}  // namespace Pitfray::Testing
