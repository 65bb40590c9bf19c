/*
 * Checks that spawned enemies come out complete: a fresh object with full health, at a listed
 * position, aimed at the level's player and tied to its health system. The fixture loads a scene
 * in which the spawner has to find the player and the health system by itself, then runs one
 * frame. The spawner gets its places from the position system, which draws them from the shared
 * location list.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestWorld.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/Player.h"
#include "game/level/EnemySpawnPositionSystem.h"
#include "game/level/EnemySpawnSystem.h"
#include "platform/vars/SharedList.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

class EnemySpawnSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw->RegisterScene("Level", [this](Engine::Scene& scene) {
      // The spawner is made before the player and the health bars: it looks them up only when
      // the scene is created, after every object of it exists.
      auto& systems = scene.CreateObject("Systems");
      positions = &systems.AddComponent<EnemySpawnPositionSystem>();
      positions->spawnLocations = &spawnLocations;
      spawner = &systems.AddComponent<EnemySpawnSystem>();
      spawner->spawnPositionSystem = positions;
      health = &scene.CreateObject("Bars").AddComponent<HealthSystem>();
      auto& p = scene.CreateObject("Player");
      auto& h = p.AddComponent<HealthComponent>();
      h.initialValue.SetConstant(100);
      player = &p.AddComponent<Player>();
      player->healthComponent = &h;
    });
    tw->LoadScene("Level");
    tw.Step();
  }

  Engine::Template<Enemy> grunt = Engine::Template<Enemy>::Make("Grunt", [](Engine::GameObject& root) {
    auto& h = root.AddComponent<HealthComponent>();
    h.initialValue.SetConstant(30);
    h.value = 3;  // what the template holds; registration restores full health
    root.AddComponent<Enemy>().healthComponent = &h;
  });
  Engine::SharedList<Vector3> spawnLocations{{-6, 0, 13}, {0, 0, 14}, {6, 0, 13}};
  // Declared after the template and the location list, so the world is destroyed first and its
  // systems do not outlive the list they point to.
  TestWorld tw;
  EnemySpawnPositionSystem* positions = nullptr;
  EnemySpawnSystem* spawner = nullptr;
  HealthSystem* health = nullptr;
  Player* player = nullptr;
};

TEST_F(EnemySpawnSystemTest, EachSpawnIsANewEnemyAtASpawnPositionAimedAtThePlayerWithFullHealth) {
  EXPECT_EQ(spawner->player(), player);
  EXPECT_EQ(spawner->healthSystem(), health);
  spawner->SpawnEnemy(grunt);
  spawner->SpawnEnemy(grunt);
  std::vector<Enemy*> enemies;
  tw->FindObjectsByType(enemies);
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_NE(enemies[0], enemies[1]);
  for (Enemy* e : enemies) {
    EXPECT_EQ(e->target.get(), player);
    EXPECT_EQ(e->healthSystem.get(), health);
    EXPECT_EQ(e->healthComponent->value, 30);
    EXPECT_EQ(e->transform().rotation(), Engine::Quaternion::identity());
    EXPECT_TRUE(spawnLocations.Contains(e->WorldPos()));
  }
}

TEST_F(EnemySpawnSystemTest, PositionsAreDrawnIndependentlyFromTheWholeList) {
  std::set<float> xs;
  // The three x values differ, so x alone identifies a position. With even odds, 60 draws miss one
  // of them with a chance of about 3 * (2/3)^60, below one in a billion.
  for (int i = 0; i < 60; ++i) xs.insert(positions->GetRandomSpawnPosition().x);
  EXPECT_EQ(xs, (std::set<float>{-6, 0, 6}));
  // The draw must follow the list's present content, not a copy taken at the start.
  spawnLocations.Assign({{2, 0, 2}});
  EXPECT_EQ(positions->GetRandomSpawnPosition(), Vector3(2, 0, 2));
}

}  // namespace
}  // namespace Pitfray::Testing
