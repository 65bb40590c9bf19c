/*
 * Sets up a headless world in which coins can be dropped, pulled and credited. SetUp makes the
 * sparkle and coin templates, a player and a gatherer; a test then calls Drop, and the coins built
 * from the template add to coinsThisRun, while raising waveEnd or gameEnd reaches the gatherer. A
 * test that needs a certain hop calls UseCoins before it drops. The object pool and the sparkle
 * count are static, so they are cleared for each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "game/coins/CoinGathererSystem.h"
#include "game/coins/CoinScript.h"
#include "game/coins/CoinSpawnerSystem.h"
#include "game/pooling/ObjectPooler.h"
#include "game/presentation/VFXObject.h"
#include "game/shared/LevelEndData.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Pitfray::Testing {

class CountedPickup : public VFXObject {
 public:
  // Static because the pool makes and reuses the instances: a test counts sparkles without holding
  // one of them.
  static inline int shown = 0;
  void Activate() override {
    ++shown;
    VFXObject::Activate();
  }
};

// Ranges for a coin's hop. Equal ends, such as {2.5f, 2.5f}, leave one possible value and make the
// flight exact.
struct CoinSetup {
  Korvelsoft::MinMaxFloat height{2.0f, 3.0f};
  Korvelsoft::MinMaxFloat timeToMaxHeight{1.0f, 1.5f};
};

// The coin spawner with a pooled coin template, the level's gatherer and a player that collects.
class CoinFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pool is static and could still hold objects of an earlier test's world.
    Tintmarch::Helpers::Pooling::ObjectPooler::Purge();
    CountedPickup::shown = 0;
    // Made before the coin template, whose builder reads this member for the coin's sparkle.
    pickup = Engine::Template<VFXObject>::Make(
        "Sparkle", [](Engine::GameObject& go) { go.AddComponent<CountedPickup>(); });
    UseCoins({});
    auto& p = tw.Create("Player");
    p.tag = "Player";
    // Far from the drops near the origin, so no coin is picked up before a test brings the two
    // together.
    p.transform().SetPosition({50, 0, 50});
    p.AddComponent<Engine::Rigidbody>();
    p.AddComponent<Engine::SphereCollider>().radius = 0.5f;
    player = &p;
    auto& g = tw.Create("Gatherer");
    gatherer = &g.AddComponent<CoinGathererSystem>();
    gatherer->playerTransform = &p.transform();
    gatherer->waveEndEvent = &waveEnd;
    gatherer->gameEndEvent = &gameEnd;
    tw.Step();
  }
  // Runs before the members are destroyed, so pooled objects are let go while their world still
  // exists.
  void TearDown() override { Tintmarch::Helpers::Pooling::ObjectPooler::Purge(); }

  void UseCoins(CoinSetup s) {
    // The numbers are captured by value, as the builder may run after this call has returned. The
    // fixture is captured by pointer, so the template must not be used once the fixture is gone.
    spawner.coinTemplate = Engine::Template<CoinScript>::Make("Coin", [this, s](Engine::GameObject& go) {
      auto& trigger = go.AddComponent<Engine::SphereCollider>();
      trigger.radius = 0.3f;
      trigger.isTrigger = true;
      auto& coin = go.AddComponent<CoinScript>();
      coin.playerCoinThisRun = &coinsThisRun;
      coin.coinPickUpParticle = pickup;
      coin.height = s.height;
      coin.timeToMaxHeight = s.timeToMaxHeight;
    });
  }

  std::vector<CoinScript*> ActiveCoins() {
    std::vector<CoinScript*> out;
    tw->FindObjectsByType(out);
    return out;
  }
  // Keeps the order in which the world finds the coins; the spawner's tests compare against it.
  std::vector<int> Values() {
    std::vector<int> out;
    for (CoinScript* c : ActiveCoins()) out.push_back(c->coinValue());
    return out;
  }
  void Drop(int total, int count, Engine::Vector3 at = {0, 0, 0}, float force = 2.0f) {
    spawner.SpawnCoin(CoinSpawnerSystem::CoinSpawnData{total, count, at, force});
  }

  Engine::Variable<int> coinsThisRun;
  Engine::GameEvent waveEnd;
  Engine::GameEventOf<LevelEndData> gameEnd;
  CoinSpawnerSystem spawner;
  Engine::Template<VFXObject> pickup;
  // Below the variable, events and templates, so the world is destroyed first and its objects
  // never outlive what they point to.
  TestWorld tw;
  Engine::GameObject* player = nullptr;
  CoinGathererSystem* gatherer = nullptr;
};

}  // namespace Pitfray::Testing
