#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "app/content/LevelContent.h"
#include "app/content/TrapsContent.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/LevelKit.h"
#include "app/scenes/LevelScene.h"
#include "app/scenes/TrapsAssembly.h"
#include "game/combat/Player.h"
#include "game/traps/ExplodingBarrel.h"
#include "game/traps/ExplodingBarrelTrapBehaviour.h"
#include "game/traps/FirePitTrapBehaviour.h"
#include "game/traps/SpinnerTrapBehaviour.h"
#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildVisual.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapChoiceButton.h"
#include "game/traps/TrapLimitter.h"
#include "platform/ui/Button.h"
#include "platform/vars/Assets.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;
using Mode = TrapBuildMenuUI::TrapBuildMenuMode;

// The first level from content with its trap systems, as the "Main" scene assembles them, and a
// stand-in player that the test places on build points.
class TrapsAssemblyTest : public ::testing::Test {
 protected:
  // The scene callback reads the fixture's members, so content, assets and the level index must be
  // ready before LoadScene.
  void SetUp() override {
    Engine::Assets::Instance().Clear();
    const std::string dir = std::string(PITFRAY_SOURCE_DIR) + "/content";
    level = LoadLevelContent(dir);
    traps = LoadTrapsContent(dir);
    tw = std::make_unique<TestWorld>(3);
    assets = std::make_unique<LevelAssets>(Engine::Assets::Instance());
    // Index 0 picks the build points of the first level, the same list that Point and WallPoint
    // read.
    assets->levelIndex.Initialize(0);
    tw->world().RegisterScene("TrapLevel", [this](Engine::Scene& scene) {
      LevelKit kit(level, *assets);
      PrepareLevelAssets(level, kit, *assets);
      BuildArena(scene, level);
      // Health far beyond the default keeps the player alive through the long waits. The radius
      // stays at its default and is handed to the trap systems below, which lets a test work out
      // where the body touches a ring.
      StandInPlayer sturdy;
      sturdy.health = 1000000;
      Player& p = BuildStandInPlayer(scene, level, kit, *assets, sturdy);
      player = &p.transform();
      LevelSystems systems = BuildLevelSystems(scene, level, kit, *assets, player);
      built = BuildTrapSystems(scene, traps, assets->levelIndex.Value(), *assets,
                               {player, systems.hudCanvas, systems.hud, sturdy.radius});
    });
    tw->world().LoadScene("TrapLevel");
    tw->Step();
  }
  // The world goes first because its scene was built on references to the assets.
  void TearDown() override {
    tw.reset();
    assets.reset();
    Engine::Assets::Instance().Clear();
  }

  const TrapBuildPoint& Point(int i) const { return traps.levelPoints[0][static_cast<size_t>(i)]; }
  // A wall point is told by its trap hanging above the floor, at a height over 0. Gives the first
  // one, or -1 if the level has none; check for that before calling Point, where -1 would turn
  // into a huge index.
  int WallPoint() const {
    for (size_t i = 0; i < traps.levelPoints[0].size(); ++i)
      if (traps.levelPoints[0][i].trapPosition.y > 0) return static_cast<int>(i);
    return -1;
  }
  // Steps for at most 3 seconds until the menu offers its choices. A failed ASSERT leaves only
  // this helper, not the test.
  void StandOn(int i) {
    player->SetPosition(Point(i).triggerPosition);
    ASSERT_TRUE(tw->RunUntil([&] { return built.menu->currentBuildMode() == Mode::Selection; }, 3.0))
        << "point " << i << " did not open the menu";
  }
  // The tests rely on this spot lying clear of the point just used.
  void StepOff() {
    player->SetPosition({0, 0, -12});
    tw->Step(3);
  }
  // Presses the choice that builds `id`; false if the menu does not offer it.
  bool Choose(TrapId id) {
    for (TrapChoiceButton* choice : built.menu->choiceButtons)
      if (choice->storedTrap() == id) {
        choice->trapButton->Press();
        return true;
      }
    return false;
  }
  template <class T>
  T* Find() {
    return tw->world().FindFirstObjectByType<T>();
  }

  LevelContent level;
  TrapsContent traps;
  std::unique_ptr<TestWorld> tw;
  std::unique_ptr<LevelAssets> assets;
  Engine::Transform* player = nullptr;
  TrapSystems built;
};

TEST_F(TrapsAssemblyTest, BuildingTheMinimumFromTheMenuOpensTheGateAndTheFirstWaveStarts) {
  ASSERT_NE(built.building, nullptr);
  EXPECT_EQ(built.buildPoints->buildPoints->Count(), traps.levelPoints[0].size());
  EXPECT_FALSE(assets->hasSetMinimumTraps.Value());

  StandOn(0);
  // Hidden choices are left out of both counts. A shown choice without a trap would be a "coming
  // soon" card.
  int shown = 0, comingSoon = 0;
  for (TrapChoiceButton* choice : built.menu->choiceButtons)
    if (choice->gameObject().activeSelf()) {
      ++shown;
      comingSoon += choice->storedTrap() == TrapId::None;
    }
  EXPECT_EQ(shown, 2) << "the two floor kinds";
  EXPECT_EQ(comingSoon, 0) << "three choices for three kinds: nothing is coming soon";
  ASSERT_TRUE(Choose(TrapId::FirePit));
  // The trap is looked for one frame after the press.
  tw->Step();
  FirePitTrapBehaviour* pit = Find<FirePitTrapBehaviour>();
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(pit->transform().position(), Point(0).trapPosition);
  EXPECT_EQ(assets->trapsBuiltCounter.Value(), 1);
  StepOff();

  const int wall = WallPoint();
  ASSERT_GE(wall, 0);
  StandOn(wall);
  EXPECT_FALSE(Choose(TrapId::FirePit)) << "a wall point offers only wall cards";
  ASSERT_TRUE(Choose(TrapId::Spinner));
  tw->Step();
  SpinnerTrapBehaviour* spinner = Find<SpinnerTrapBehaviour>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->transform().position(), Point(wall).trapPosition);
  // The content gives the direction of a wall trap as Euler angles, so it is turned into a
  // rotation for the comparison.
  EXPECT_EQ(spinner->transform().rotation(), Engine::Quaternion::Euler(Point(wall).trapForward));
  EXPECT_TRUE(assets->hasSetMinimumTraps.Value());
  EXPECT_TRUE(built.limitter->HasReachedLimit()) << "two traps before the first wave";

  int starts = 0;
  // Listens before the player steps off, so that a start right afterwards is not missed.
  auto s = assets->waveStart.AddListener([&] { ++starts; });
  StepOff();
  ASSERT_TRUE(tw->RunUntil([&] { return starts > 0; }, 30.0));
  EXPECT_EQ(built.building->GetActiveTrapIds(), (std::vector<TrapId>{TrapId::FirePit, TrapId::Spinner}));
}

// What the player sees is what counts: the body touching a point's drawn ring opens it, a body
// clear of the ring does not, and after "Not now" a step clear of the ring and back opens it again.
TEST_F(TrapsAssemblyTest, APointOpensWhereTheBodyTouchesItsDrawnRing) {
  const Vector3 centre = Point(0).triggerPosition;
  TrapBuildVisual* marker = built.buildPoints->trapVisuals()[0].get();
  ASSERT_NE(marker, nullptr);
  const Engine::Transform* ring = marker->buildPoint;
  // Follows the first child at each level down to the object named "Ring" and ends at null if the
  // chain runs out. The ring must therefore stay on that first-child path in the marker.
  while (ring && ring->gameObject().name() != "Ring")
    ring = ring->children().empty() ? nullptr : ring->children()[0];
  ASSERT_NE(ring, nullptr);
  const float drawn = ring->localScale().x / 2;  // the ring sprite spans its scale
  const float body = StandInPlayer{}.radius;
  auto standAt = [&](float distance) { player->SetPosition(centre + Vector3(distance, 0, 0)); };
  auto opens = [&] {
    return tw->RunUntil([&] { return built.menu->currentBuildMode() == Mode::Selection; }, 2.0);
  };

  // Touching begins where the distance equals both radii together. With a ring scale of 3 and a
  // body radius of 0.5 that is 2.0, so 2.05 must stay shut and 1.95 must open.
  standAt(drawn + body + 0.05f);
  EXPECT_FALSE(opens()) << "the body clear of the ring";
  standAt(drawn + body - 0.05f);
  ASSERT_TRUE(opens()) << "the body over the ring's edge";

  // Cancelling leaves the player standing on the point. The steps that follow give the systems
  // time to see the body leave; without them the move out and back would go unnoticed.
  built.menu->choiceCancelButton->Press();
  tw->Step(3);
  standAt(drawn + body + 0.05f);
  tw->Step(2);
  standAt(drawn + body - 0.05f);
  EXPECT_TRUE(opens()) << "one step off the ring and back";
}

TEST_F(TrapsAssemblyTest, TheBarrelTrapBringsItsFirstBarrelAndAWaveStartClosesAnOpenMenu) {
  StandOn(1);
  ASSERT_TRUE(Choose(TrapId::ExplodingBarrel));
  // The trap is only the base; its barrel is a separate object that may take some frames to
  // appear. The base must refer to that very barrel.
  ASSERT_TRUE(tw->RunUntil([&] { return Find<ExplodingBarrel>() != nullptr; }, 2.0));
  ExplodingBarrelTrapBehaviour* base = Find<ExplodingBarrelTrapBehaviour>();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->spawnedBarrel(), Find<ExplodingBarrel>());
  EXPECT_EQ(Find<ExplodingBarrel>()->gameObject().tag, traps.tags.moveableTraps);
  StepOff();

  StandOn(2);
  // Raised by hand, so the test needs neither the minimum number of traps nor the gate to get a
  // wave start.
  assets->waveStart.Raise();
  tw->Step(20);
  EXPECT_EQ(built.menu->currentBuildMode(), Mode::None);
  EXPECT_FALSE(built.buildPoints->pickingTrapToBuild.Value());
  // The player still stands on the point, so without this flag the closed menu could open again at
  // once.
  EXPECT_TRUE(built.buildPoints->needToReenter());
}

}  // namespace
}  // namespace Pitfray::Testing
