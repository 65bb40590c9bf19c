/*
 * Checks how a drop's total is divided among coins and how ranges supply the total and count. The
 * table of cases goes through Drop with exact numbers, then reads back the coins' values, places
 * and registration with the gatherer. The range test calls the spawner with drop data instead.
 */
#include <algorithm>

#include "CoinFixture.h"

namespace Pitfray::Testing {
namespace {

struct SplitCase {
  const char* name;
  int total, count;
  std::vector<int> coins;
};

class CoinSpawnerSystemTest : public CoinFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(CoinSpawnerSystemTest, SplitsTheTotalIntoEqualCoinsAndOneCoinForTheRemainder) {
  const SplitCase& c = GetParam();
  Drop(c.total, c.count, {1, 0, 2});
  auto values = Values();
  EXPECT_EQ(values, c.coins);
  for (CoinScript* coin : ActiveCoins()) {
    EXPECT_TRUE(coin->gameObject().activeSelf());
    // No frame has run since the drop, so the coins are still exactly at its point although they
    // have a launch force.
    EXPECT_EQ(coin->transform().position(), Engine::Vector3(1, 0, 2));
  }
  // Coins worth 0 are registered too.
  EXPECT_EQ(gatherer->registeredCount(), c.coins.size());
}

// Whole division gives the equal coins: 17 in 3 is three of 5 and one of 2, while 2 in 3 is three
// of 0 and one of 2. With no remainder there is no extra coin. A count of 0 must not divide, and
// puts the total in one coin.
INSTANTIATE_TEST_SUITE_P(Drops, CoinSpawnerSystemTest,
                         ::testing::Values(SplitCase{"SeventeenInThree", 17, 3, {5, 5, 5, 2}},
                                           SplitCase{"FifteenInThree", 15, 3, {5, 5, 5}},
                                           SplitCase{"TwoInThree", 2, 3, {0, 0, 0, 2}},
                                           SplitCase{"CountZero", 12, 0, {12}},
                                           SplitCase{"NothingInThree", 0, 3, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinFixture, ADropDrawsItsTotalAndCountFromItsRanges) {
  CoinSpawnerSystem::CoinDropData drop;
  // The upper end is exclusive, so these ranges can only give 20 and 4, hence four coins of 5.
  drop.coinValue = {20, 21};
  drop.coinAmountToSpawn = {4, 5};
  spawner.SpawnCoin(drop, {0, 0, 0});
  EXPECT_EQ(Values(), (std::vector<int>{5, 5, 5, 5}));

  CoinSpawnerSystem::CoinDropData defaults;
  EXPECT_EQ(defaults.coinValue.min, 10);
  EXPECT_EQ(defaults.coinValue.max, 20);
  EXPECT_EQ(defaults.coinAmountToSpawn.min, 3);
  EXPECT_EQ(defaults.coinAmountToSpawn.max, 5);
  EXPECT_EQ(defaults.force, 2.0f);
}

}  // namespace
}  // namespace Pitfray::Testing
