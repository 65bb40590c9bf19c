/*
 * Checks how the bot finds the bounds of its walk: from the walls of a built arena, or from the
 * known points when there are none.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/autoplay/Arena.h"
#include "app/content/LevelContent.h"
#include "app/scenes/LevelScene.h"

namespace Pitfray::Testing {
namespace {

TEST(Arena, TheWallsInnerFacesBoundTheWalkAndWithoutWallsTheLevelsPointsDo) {
  TestWorld tw;
  LevelContent level;  // an 18 x 30 arena with walls 1 thick
  // The level is captured by reference, so it has to live until the scene has been built.
  tw->RegisterScene("Walled", [&level](Engine::Scene& scene) { BuildArena(scene, level); });
  tw->RegisterScene("Open", [](Engine::Scene&) {});
  tw->LoadScene("Walled");
  tw.Step();
  // Half of 18 is 9 and half of 30 is 15: the wall thickness is not taken off.
  Arena walled = Arena::Find(tw.world(), {0, 0, -8}, nullptr);
  EXPECT_NEAR(walled.minX, -9.0f, 1e-4f);
  EXPECT_NEAR(walled.maxX, 9.0f, 1e-4f);
  EXPECT_NEAR(walled.minZ, -15.0f, 1e-4f);
  EXPECT_NEAR(walled.maxZ, 15.0f, 1e-4f);

  tw->LoadScene("Open");
  tw.Step();
  // With one known point, (2, 0, 3), the bounds reach 1 to either side.
  Arena open = Arena::Find(tw.world(), {2, 0, 3}, nullptr);
  EXPECT_FLOAT_EQ(open.minX, 1.0f) << "only the start: a step around it";
  EXPECT_FLOAT_EQ(open.maxX, 3.0f);
  EXPECT_FLOAT_EQ(open.minZ, 2.0f);
  EXPECT_FLOAT_EQ(open.maxZ, 4.0f);
  EXPECT_EQ(open.centre(), Engine::Vector3(2, 0, 3));
}

}  // namespace
}  // namespace Pitfray::Testing
