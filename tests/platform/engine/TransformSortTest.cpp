#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

using Pitfray::Testing::TestWorld;

namespace {

// Sorting children by a key gives the stable sort's order whatever the shuffle: a few children
// out of place (moved one by one), one far out of place, or none in place (past the move budget,
// finished by the stable sort). The keys repeat, so the order of equals is checked too.
TEST(TransformSortTest, ChildrenByKeyComeInTheStableSortsOrder) {
  struct Case {
    const char* name;
    void (*shuffle)(std::vector<int>&, std::mt19937&);
  };
  const Case cases[] = {
      {"in order", [](std::vector<int>&, std::mt19937&) {}},
      {"neighbours swapped",
       [](std::vector<int>& k, std::mt19937& r) {
         for (int n = 0; n < 10; ++n) {
           const size_t i = r() % (k.size() - 1);
           std::swap(k[i], k[i + 1]);
         }
       }},
      {"the last one first", [](std::vector<int>& k, std::mt19937&) { k.back() = -1; }},
      {"reversed", [](std::vector<int>& k, std::mt19937&) { std::reverse(k.begin(), k.end()); }},
      {"shuffled", [](std::vector<int>& k, std::mt19937& r) { std::shuffle(k.begin(), k.end(), r); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld tw;
    Engine::Transform& parent = tw.Create("parent").transform();
    std::mt19937 random(7);
    std::vector<int> keys(200);
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<int>(i / 3);  // ties of three
    c.shuffle(keys, random);
    std::map<const Engine::Transform*, int> keyOf;
    std::vector<std::pair<int, Engine::Transform*>> expected;
    for (int key : keys) {
      Engine::Transform& child = tw.Create("child").transform();
      child.SetParent(&parent);
      keyOf[&child] = key;
      expected.emplace_back(key, &child);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<int, Engine::Transform*>> scratch;
    parent.SortChildrenByKey(
        scratch, [&](const Engine::Transform& t) { return keyOf.at(&t); }, [](int a, int b) { return a < b; });
    ASSERT_EQ(parent.childCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(parent.GetChild(static_cast<int>(i)), expected[i].second) << "at " << i;
  }
}

}  // namespace
