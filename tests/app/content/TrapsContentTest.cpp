/*
 * Checks trap cards, trap stats and build points from both sides: the shipped folder must load and
 * keep rules on counts, heights and costs, and content with one fault must be refused with an
 * error that names file, field and reason. The fixture holds both JSON files in memory; a test
 * edits them, and Load writes them to a temporary folder and runs the real loader there. The fault
 * cases are rows of one parameterized test, so each starts from the shipped values. Checks that
 * need a number from another file, such as the count of levels, are separate calls made after
 * loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "JsonFile.h"
#include "app/content/TrapsContent.h"
#include "game/traps/TrapUpgradeStat.h"
#include "platform/content/ContentDocument.h"
#include "ShippedContentDir.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::ContentError;
using Engine::JsonValue;

JsonValue Read(const std::string& file) {
  return ReadJsonFile(kContent + "/" + file);
}

// A copy of the two trap files with one change, in a folder of its own.
class TrapsContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart.
    dir = fs::temp_directory_path() / ("pitfray-traps-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A parameterized test's name contains a slash, as in "SomeTest/NoPanelHideClip", so the path
    // can be two new folders deep and create_directories has to make both.
    fs::create_directories(dir);
    traps = Read("traps.json");
    points = Read("buildpoints.json");
  }
  void TearDown() override { fs::remove_all(dir); }

  // The error loading the changed files gives, or "(loaded)".
  std::string Load() {
    // Both files are written anew on each call, so the fault test can call Load a second time for
    // its failure message and get the same result.
    WriteJsonFile(dir / "traps.json", traps);
    WriteJsonFile(dir / "buildpoints.json", points);
    try {
      LoadTrapsContent(dir.string());
    } catch (const ContentError& e) {
      return e.what();
    }
    // No expected text starts like this, as they start with "content/", so a fault that the loader
    // accepts fails its test with a readable result.
    return "(loaded)";
  }

  fs::path dir;
  JsonValue traps, points;
};

TEST_F(TrapsContentTest, TheShippedContentLoadsWithOneCardPerTrapAndPointsForEveryLevel) {
  const TrapsContent c = LoadTrapsContent(kContent);
  ASSERT_EQ(c.cards.size(), 3u);
  int wallCards = 0;
  for (const auto& card : c.cards) wallCards += card.trapType == TrapType::Wall ? 1 : 0;
  EXPECT_GE(wallCards, 1);
  const JsonValue levels = Read("levels.json")["levels"];
  EXPECT_NO_THROW(RequireBuildPointsForLevels(c, static_cast<int>(levels.size())));
  for (size_t i = 0; i < c.levelPoints.size(); ++i) {
    int walls = 0;
    // A point above the floor, with y greater than 0, counts as a wall point. With at most 4 of
    // those and at least 6 points in all, a level keeps at least 2 points that are not on a wall.
    for (const auto& p : c.levelPoints[i]) walls += p.trapPosition.y > 0 ? 1 : 0;
    EXPECT_GE(walls, 2) << "level " << i;
    EXPECT_LE(walls, 4) << "level " << i;
    EXPECT_GE(c.levelPoints[i].size(), 6u) << "level " << i;
  }
  // Comparing addresses shows that the last entry itself is returned, not another one with equal
  // contents.
  EXPECT_EQ(&c.PointsForLevel(99), &c.levelPoints.back()) << "past the last level, the last one's points";
  EXPECT_EQ(c.menu.comingSoonText, "Coming Soon");
  EXPECT_FLOAT_EQ(c.explodingBarrel.blastFade.Evaluate(1.0f), 1.0f);
}

// Coins should buy something a player feels: every level of every kind sets numbers of its own,
// and costs more than the one before.
template <class Record>
void ExpectLevelsThatDiffer(const TrapUpgradesContent<Record>& u, const char* kind) {
  // With fewer than two levels the loop below would run zero times and pass without checking
  // anything. A failed ASSERT leaves only this helper; the calling test goes on to the next kind.
  ASSERT_GE(u.enemy.size(), 2u) << kind;
  // Each pass compares a level with the next, so the loop stops one short: for five levels i runs
  // from 0 to 3, and a cost for the last level is not looked at.
  for (size_t i = 0; i + 1 < u.enemy.size(); ++i) {
    EXPECT_NE(UpgradeStatsOf(u.enemy[i], u.player[i]), UpgradeStatsOf(u.enemy[i + 1], u.player[i + 1]))
        << kind << " level " << i + 1;
    EXPECT_GT(u.costs[i], 0) << kind << " level " << i + 1;
    // The first cost has none before it, and i - 1 would wrap around at 0 because size_t is
    // unsigned.
    if (i > 0) {
      EXPECT_GT(u.costs[i], u.costs[i - 1]) << kind << " level " << i + 1;
    }
  }
}

TEST_F(TrapsContentTest, EveryKindsUpgradeLevelsDifferAndCostMoreAndMore) {
  const TrapsContent c = LoadTrapsContent(kContent);
  ExpectLevelsThatDiffer(c.spinner.upgrades, "Spinner");
  ExpectLevelsThatDiffer(c.firePit.upgrades, "FirePit");
  ExpectLevelsThatDiffer(c.explodingBarrel.upgrades, "ExplodingBarrel");
}

// One row of the fault table. The change edits the fixture's own JSON in place, before Load writes
// it out.
struct Fault {
  const char* name;
  std::function<void(JsonValue& traps, JsonValue& points)> change;
  const char* expected;  // file: path: reason, or its start
};

// WithParamInterface adds the parameter without bringing a second ::testing::Test base, which
// TestWithParam would do next to the fixture's own.
class TrapsContentFaultTest : public TrapsContentTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(TrapsContentFaultTest, ContentThatCannotWorkIsRejectedWithFileFieldAndReason) {
  GetParam().change(traps, points);
  // rfind with position 0 can match only at the very start, so 0 means the message begins with the
  // expected text. This lets a row leave out the end of a long reason.
  EXPECT_EQ(Load().rfind(GetParam().expected, 0), 0u) << Load();
}

// The rows address the shipped files by position and depend on their order: cards[0] must be the
// Spinner and the only wall card, panelClips[1] the "Hide" clip and tutorial[3] a wall point.
// Upgrade levels count from 0, so in a list of 5 the level 4 is the last one and 5 is refused.
INSTANTIATE_TEST_SUITE_P(
    Faults, TrapsContentFaultTest,
    ::testing::Values(
        Fault{"TwoCardsWithOneId", [](JsonValue& t, JsonValue&) { t["cards"][1]["id"] = "Spinner"; },
              "content/traps.json: cards[1].id: a second card for Spinner"},
        Fault{"ACardWithoutATemplate",
              [](JsonValue& t, JsonValue&) { t["cards"][0]["template"] = "Catapult"; },
              "content/traps.json: cards[0].template: no trap template named \"Catapult\""},
        Fault{"ACardOfNoTrap", [](JsonValue& t, JsonValue&) { t["cards"][2]["id"] = "None"; },
              "content/traps.json: cards[2].id: \"None\" is not a trap"},
        Fault{"AnUpgradeLevelOutsideItsList",
              [](JsonValue& t, JsonValue&) { t["explodingBarrel"]["upgrades"]["level"] = 5; },
              "content/traps.json: explodingBarrel.upgrades.level: upgrade level 5 is outside its list of 5 "
              "levels"},
        Fault{"AFirePitUpgradeLevelBelowZero",
              [](JsonValue& t, JsonValue&) { t["firePit"]["upgrades"]["level"] = -1; },
              "content/traps.json: firePit.upgrades.level: upgrade level -1"},
        Fault{"UpgradeListsOfDifferentLengths",
              [](JsonValue& t, JsonValue&) { t["explodingBarrel"]["upgrades"]["player"].Erase(0); },
              "content/traps.json: explodingBarrel.upgrades.player: must hold as many levels"},
        Fault{"ALimitBelowTheMinimum",
              [](JsonValue& t, JsonValue&) { t["building"]["firstWaveTrapLimit"] = 1; },
              "content/traps.json: building.firstWaveTrapLimit: must be at least startingMinimumTraps"},
        Fault{"NoPanelHideClip", [](JsonValue& t, JsonValue&) { t["menu"]["panelClips"].Erase(1); },
              "content/traps.json: menu.panelClips: no \"Hide\" clip"},
        Fault{"WallPointsWithoutAWallCard", [](JsonValue& t, JsonValue&) { t["cards"].Erase(0); },
              "content/buildpoints.json: tutorial[3]: a wall point"},
        Fault{"FewerPointsThanTheMinimum",
              [](JsonValue&, JsonValue& p) { p["levels"][2] = JsonValue::MakeArray({p["levels"][2][0]}); },
              "content/buildpoints.json: levels[2]: has 1 points, fewer than startingMinimumTraps"},
        Fault{"APointWithoutItsTriggerSpot",
              [](JsonValue&, JsonValue& p) { p["levels"][0][1].Erase("triggerPosition"); },
              "content/buildpoints.json: levels[0][1].triggerPosition: missing"},
        Fault{"ANonPositiveRadius", [](JsonValue& t, JsonValue&) { t["buildPoints"]["detectionRadius"] = 0; },
              "content/traps.json: buildPoints.detectionRadius: must be greater than 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapsContentTest, PointsNamedElsewhereMustExist) {
  const TrapsContent c = LoadTrapsContent(kContent);
  // The node comes from a small document parsed under the name of the real file, because the error
  // takes its file and field from the node.
  const auto tutorial =
      Engine::ContentDocument::Parse(R"({"trapPointToEnable": 9})", "content/tutorial.json");
  const Engine::ContentNode node = tutorial.root();
  try {
    RequireTutorialBuildPoint(c, node["trapPointToEnable"], 9);
    // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
    FAIL() << "accepted a point that does not exist";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(
                  "content/tutorial.json: trapPointToEnable: build point 9 does not exist", 0),
              0u)
        << e.what();
  }
  // The node still holds 9 here; the number passed as the last argument is what gets checked.
  EXPECT_NO_THROW(RequireTutorialBuildPoint(c, node["trapPointToEnable"], 0));
  try {
    // This needs the shipped file to have fewer than 7 sets of points. If levels are added, the
    // number has to grow with them.
    RequireBuildPointsForLevels(c, 7);
    FAIL() << "accepted fewer build point sets than levels";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file, "content/buildpoints.json");
    EXPECT_EQ(e.path, "levels");
  }
}

}  // namespace
}  // namespace Pitfray::Testing
