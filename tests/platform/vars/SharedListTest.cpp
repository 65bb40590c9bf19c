/*
 * Checks that SharedList keeps its order through edits, notifies once per successful change, and
 * rejects bad indexes without changing or notifying.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/vars/SharedList.h"

using namespace Engine;

namespace {

TEST(SharedList, OrderedEditsEachNotifyOnce) {
  SharedList<int> costs{10, 20, 30};
  int changes = 0;
  Subscription s = costs.AddListener([&] { ++changes; });

  costs.Add(40);
  costs.Insert(0, 5);
  costs.Insert(5, 50);  // at the end
  costs.Set(1, 11);
  EXPECT_TRUE(costs.Remove(20));
  EXPECT_FALSE(costs.Remove(99));
  costs.RemoveAt(0);
  // The list grows to 5, 10, 20, 30, 40, 50. Set turns 10 into 11, then 20 and the leading 5 are
  // removed.
  EXPECT_EQ(costs.Items(), (std::vector<int>{11, 30, 40, 50}));
  EXPECT_EQ(changes, 6) << "a failed Remove changes nothing and notifies nobody";
  EXPECT_EQ(costs.IndexOf(40), 2);
  EXPECT_TRUE(costs.Contains(50));

  std::vector<int> walked(costs.begin(), costs.end());
  EXPECT_EQ(walked, costs.Items());
  EXPECT_EQ(costs[3], 50);

  costs.Assign({1, 2});
  EXPECT_EQ(costs.Count(), 2u);
  costs.Clear();
  EXPECT_TRUE(costs.Empty());
  // Assign and Clear each notify once however many items they touch, taking the count from 6 to 8.
  EXPECT_EQ(changes, 8);
}

TEST(SharedList, BadIndexThrowsAndLeavesTheListAlone) {
  SharedList<Vector3> spawns{{1, 0, 2}};
  spawns.SetName("SpawnLocations_Level1");
  int changes = 0;
  Subscription s = spawns.AddListener([&] { ++changes; });
  EXPECT_THROW(spawns.At(1), std::out_of_range);
  EXPECT_THROW(spawns.Set(1, {}), std::out_of_range);
  EXPECT_THROW(spawns.RemoveAt(1), std::out_of_range);
  // With one item, index 1 would still be a valid insertion at the end, so 2 is the first bad one.
  EXPECT_THROW(spawns.Insert(2, {}), std::out_of_range);
  try {
    spawns.At(7);
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("SpawnLocations_Level1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(spawns.Count(), 1u);
  EXPECT_EQ(changes, 0);
}

}  // namespace
