/*
 * Checks that blast radii and spawn positions are drawn while debug shapes are visible and are
 * gone once they are hidden. The fixture sets up a barrel, two spawn positions and the drawing
 * component. The test then toggles visibility, stepping the world after each change because shapes
 * are gathered per frame, and counts them by kind, color and radius.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "game/debug/GameDebugShapes.h"
#include "game/level/EnemySpawnPositionSystem.h"
#include "game/traps/ExplodingBarrel.h"
#include "game/traps/ExplodingBarrelTrapBehaviour.h"
#include "game/traps/ExplodingBarrelTrapGameSettings.h"
#include "platform/debug/DebugDrawModule.h"
#include "platform/debug/DebugShapes.h"
#include "platform/engine/GameObject.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;
using Kind = Engine::DebugDrawModule::Kind;

// The game's part of the debug shapes: blast radii and spawn positions, while the shapes show.
class DebugDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.trapData->blastRadius = 3.0f;
    spawns.Assign({{-4, 0, 10}, {4, 0, 10}});
    Engine::World::ConstructionScope building(tw.world());
    Engine::GameObject& b = tw.Create("Barrel");
    b.transform().SetPosition({2, 0, -1});
    barrel = &b.AddComponent<ExplodingBarrel>();
    barrel->playerSettings = &settings;
    barrel->enemySettings = &settings;
    tw.Create("Spawns").AddComponent<EnemySpawnPositionSystem>().spawnLocations = &spawns;
    tw.Create("Debug").AddComponent<GameDebugShapes>();
  }
  // Compares the radius with a small tolerance, because it is a float that may have been computed
  // on the way.
  int Circles(Engine::Color color, float radius) {
    const auto& shapes = tw->GetModule<Engine::DebugDrawModule>().shapes();
    return static_cast<int>(std::count_if(shapes.begin(), shapes.end(), [&](const auto& s) {
      return s.kind == Kind::Circle && s.color == color && std::abs(s.radius - radius) < 1e-4f;
    }));
  }

  // Declared before the world, as is the spawn list, so both are destroyed after it: components in
  // the world hold pointers to them.
  ExplodingBarrelTrapGameSettings settings;
  Engine::SharedList<Vector3> spawns;
  TestWorld tw;
  ExplodingBarrel* barrel = nullptr;
};

TEST_F(DebugDrawTest, BlastRadiiAndSpawnPositionsShowWhileTheShapesDo) {
  tw.Step(2);
  // FindModule can answer null, which shows that the module was not even created; GetModule
  // returns a reference and could not tell.
  EXPECT_EQ(tw->FindModule<Engine::DebugDrawModule>(), nullptr) << "nothing drawn while off";
  Engine::DebugShapes::SetVisible(true);
  tw.Step();
  // Player and enemy settings are the same object here, and the barrel is expected to give one
  // circle, not two.
  EXPECT_EQ(Circles(GameDebugShapes::kBlastColor, 3.0f), 1);
  EXPECT_EQ(Circles(GameDebugShapes::kSpawnColor, 0.7f), 2);
  const auto& shapes = tw->GetModule<Engine::DebugDrawModule>().shapes();
  // Two crossed lines at each of the two positions make four.
  EXPECT_EQ(std::count_if(shapes.begin(), shapes.end(),
                          [](const auto& s) {
                            return s.kind == Kind::Line && s.color == GameDebugShapes::kSpawnColor;
                          }),
            4)
      << "a cross on each";
  // Visibility is set through a static call, so ending with it off also keeps it from staying on
  // for later tests.
  Engine::DebugShapes::SetVisible(false);
  tw.Step();
  EXPECT_TRUE(tw->GetModule<Engine::DebugDrawModule>().shapes().empty());
}

}  // namespace
}  // namespace Pitfray::Testing
