/*
 * Checks a registry that hands out shared variables, events, lists, settings and plain objects by
 * name. A lookup creates the asset on first use and returns the same one afterwards, so distant
 * code can share state by agreeing on a name and a type. Most tests use a registry of their own;
 * one uses the process-wide instance, whose contents outlast the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vars/Assets.h"
#include "platform/vars/Reference.h"

using namespace Engine;

namespace {

struct LevelEnd {
  bool won = false;
};
struct WaveSettings {
  // A default other than zero lets the first test see that new settings start from the type's own
  // initial values.
  float rushTimer = 3.0f;
  std::vector<int> counts;
};
struct Recipe {
  std::string name;
};

TEST(Assets, LookupCreatesOnceAndReturnsTheSameAsset) {
  Assets assets;
  Variable<int>& coins = assets.Variable<int>("CoinGainThisRun");
  EXPECT_EQ(coins.Name(), "CoinGainThisRun");
  coins.SetValue(coins.Value() + 5);
  // The name is put together at run time, so the match has to be on its characters and not on the
  // address of a literal.
  EXPECT_EQ(&assets.Variable<int>(std::string("CoinGain") + "ThisRun"), &coins);
  EXPECT_EQ(assets.Variable<int>("CoinGainThisRun").Value(), 5);

  GameEvent& wave = assets.Event("WaveStart");
  EXPECT_EQ(&assets.Event("WaveStart"), &wave);
  EXPECT_EQ(wave.Name(), "WaveStart");
  GameEventOf<LevelEnd>& end = assets.EventOf<LevelEnd>("LevelEnd");
  EXPECT_EQ(&assets.EventOf<LevelEnd>("LevelEnd"), &end);
  SharedList<Vector3>& spawns = assets.List<Vector3>("SpawnLocations_Level1");
  spawns.Add({1, 0, 1});
  EXPECT_EQ(assets.List<Vector3>("SpawnLocations_Level1").Count(), 1u);

  WaveSettings& settings = assets.Settings<WaveSettings>("GameSpawnWave");
  EXPECT_EQ(settings.rushTimer, 3.0f);
  settings.counts = {4, 5};
  EXPECT_EQ(assets.Settings<WaveSettings>("GameSpawnWave").counts.size(), 2u);

  // Five names so far: one variable, two events, one list and one settings object. The repeated
  // lookups added none.
  EXPECT_EQ(assets.Count(), 5u);
  EXPECT_TRUE(assets.Contains("WaveStart"));
  EXPECT_FALSE(assets.Contains("WaveEnd"));
  // Get answers null for an unknown name, where the typed lookups above would create the asset.
  EXPECT_EQ(assets.Get<GameEvent>("WaveEnd"), nullptr);
  EXPECT_EQ(assets.Get<Variable<int>>("CoinGainThisRun").get(), &coins);
}

TEST(Assets, ANameHasOneTypeAndAskingForAnotherIsAnError) {
  Assets assets;
  assets.Variable<int>("Coins");
  assets.EventOf<bool>("HealthWarning");
  assets.Put("Grunt", std::make_shared<Recipe>());

  struct Case {
    const char* what;
    std::function<void()> ask;
  };
  // Each call asks for a name under a type it does not have, or puts an object over a variable.
  // The last one shows that put refuses a variable even when the new object has the same type.
  const Case cases[] = {
      {"variable of another type", [&] { assets.Variable<float>("Coins"); }},
      {"event instead of variable", [&] { assets.Event("Coins"); }},
      {"list instead of variable", [&] { assets.List<int>("Coins"); }},
      {"event of another type", [&] { assets.EventOf<int>("HealthWarning"); }},
      {"plain event instead of a bool event", [&] { assets.Event("HealthWarning"); }},
      {"settings instead of object", [&] { assets.Settings<WaveSettings>("Grunt"); }},
      {"get with another type", [&] { assets.Get<WaveSettings>("Grunt"); }},
      {"put over a variable", [&] { assets.Put("Coins", std::make_shared<Recipe>()); }},
      {"put another type over an object", [&] { assets.Put("Grunt", std::make_shared<WaveSettings>()); }},
      {"replace a variable by put", [&] { assets.Put("Coins", std::make_shared<Variable<int>>()); }},
  };
  for (const Case& c : cases) {
    try {
      c.ask();
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::logic_error& e) {
      const std::string message = e.what();
      // The message must quote the name asked for, so that a clash can be traced to its asset.
      EXPECT_TRUE(message.find("\"Coins\"") != std::string::npos ||
                  message.find("\"HealthWarning\"") != std::string::npos ||
                  message.find("\"Grunt\"") != std::string::npos)
          << c.what << ": " << message;
    }
  }
  EXPECT_EQ(assets.Count(), 3u) << "a failed lookup creates nothing";
}

TEST(Assets, PutReplacesObjectsOnly) {
  Assets assets;
  auto first = std::make_shared<Recipe>(Recipe{"first"});
  assets.Put("Grunt", first);
  assets.Put("Grunt", std::make_shared<Recipe>(Recipe{"second"}));
  EXPECT_EQ(assets.Get<Recipe>("Grunt")->name, "second");
  // The registry swaps its own shared pointer and leaves the old object alone, so code that needs
  // the replacement has to look it up again.
  EXPECT_EQ(first->name, "first") << "earlier holders keep their object";
}

TEST(Assets, ClearForgetsEverythingAndLeftoverSubscriptionsAreHarmless) {
  Assets assets;
  int calls = 0;
  // The subscription outlives the event it belongs to, because Clear drops the event while s is
  // still held.
  Subscription s = assets.Event("WaveEnd").AddListener([&] { ++calls; });
  assets.Event("WaveEnd").Raise();
  assets.Clear();
  EXPECT_EQ(assets.Count(), 0u);
  EXPECT_FALSE(s.Active());
  s.Reset();
  // This lookup creates a new event under the old name. It has no listeners, so the count stays at
  // the 1 from before Clear.
  assets.Event("WaveEnd").Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Assets, ProcessWideInstance) {
  Assets& a = Assets::Instance();
  EXPECT_EQ(&a, &Assets::Instance());
  // The prefix keeps this name apart from others in the shared instance, where asking for a taken
  // name with another type throws.
  Variable<bool>& flag = a.Variable<bool>("AssetsTest.ProcessWide");
  flag.SetValue(true);
  EXPECT_TRUE(Assets::Instance().Variable<bool>("AssetsTest.ProcessWide").Value());
  Assets local;
  EXPECT_FALSE(local.Contains("AssetsTest.ProcessWide"));
}

// The level-end flow the game depends on: the listener registered in the level scene (the coin
// gatherer) runs before the one registered at boot (analytics), and both before the code that
// raised the event goes on to transfer coins.
TEST(Assets, LevelEndOrderSeenThroughTheRegistry) {
  Assets assets;
  auto& coinGain = assets.Variable<int>("CoinGainThisRun");
  auto& levelEnd = assets.EventOf<LevelEnd>("LevelEnd");
  coinGain.SetValue(30);
  int reported = -1;
  // Registered first but run last: listeners run from the newest to the oldest, so this one reads
  // the coins after the gatherer has added to them. In the other order it would report 30.
  Subscription analytics = levelEnd.AddListener([&](const LevelEnd&) { reported = coinGain.Value(); });
  Subscription gatherer = levelEnd.AddListener([&] { coinGain.SetValue(coinGain.Value() + 5); });
  Reference<int> total{120};
  levelEnd.Raise(LevelEnd{true});
  // Raise returns only after its listeners have run, so the gain is already 30 + 5 = 35 here and
  // the total becomes 120 + 35 = 155.
  total.SetValue(total.Value() + coinGain.Value());
  EXPECT_EQ(reported, 35);
  EXPECT_EQ(total.Value(), 155);
}

}  // namespace
