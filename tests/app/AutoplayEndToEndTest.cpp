// The game as a user runs it: `pitfray --headless --autoplay`, each run with a save folder of its
// own, judged by the report it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "GameCommand.h"
#include "platform/codec/Json.h"

namespace {

namespace fs = std::filesystem;
using Engine::Json;
using Engine::JsonValue;

struct GameRun {
  int status = -1;
  std::string out;
  JsonValue report;
};

// A save folder that is removed with the fixture.
class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern = (fs::temp_directory_path() / "pitfray-e2e-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) _path = made;
  }
  ~SaveFolder() {
    std::error_code ec;
    if (!_path.empty()) fs::remove_all(_path, ec);
  }
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

GameRun Play(const std::string& saveDir, const std::string& args) {
  GameRun run;
  std::string command = std::string(Pitfray::Testing::kWithoutAnalyticsEnvironment) + "'" + PITFRAY_EXE +
                        "' --headless --autoplay --save-dir '" + saveDir + "' --report - " + args +
                        " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.report = Json::TryParse(run.out).value_or(JsonValue());
  return run;
}

const JsonValue& At(const JsonValue& r, const char* key) {
  const JsonValue* member = r.Find(key);
  if (!member) throw std::runtime_error(std::string("the report has no ") + key);
  return *member;
}

int Int(const JsonValue& r, const char* key) {
  return static_cast<int>(At(r, key).GetInt64());
}

// The report's numbers tell one consistent story of the level played.
void ExpectConsistentResult(const JsonValue& r) {
  ASSERT_TRUE(r.IsObject());
  EXPECT_EQ(At(r, "scene"), "Main");
  const std::string result = At(r, "result").GetString();
  ASSERT_TRUE(result == "victory" || result == "defeat") << Json::Write(r);
  EXPECT_GT(Int(r, "wavesTotal"), 0);
  EXPECT_LE(Int(r, "wavesCleared"), Int(r, "wavesTotal"));
  EXPECT_GT(Int(r, "enemiesTotal"), 0);
  EXPECT_LE(Int(r, "enemiesKilled"), Int(r, "enemiesTotal"));
  EXPECT_GE(Int(r, "coinsGained"), 0);
  EXPECT_EQ(Int(r, "coinTotal"), Int(r, "coinTotalAtStart") + Int(r, "coinsGained")) << Json::Write(r);
  // The waves are gated on the minimum number of traps, so a level with a result had some.
  EXPECT_FALSE(At(r, "trapsBuilt").empty());
  for (const JsonValue& trap : At(r, "trapsBuilt").items())
    EXPECT_TRUE(trap == "Spinner" || trap == "FirePit" || trap == "ExplodingBarrel") << trap;
  if (result == "victory") {
    EXPECT_EQ(Int(r, "wavesCleared"), Int(r, "wavesTotal"));
    EXPECT_EQ(Int(r, "enemiesKilled"), Int(r, "enemiesTotal"));
    EXPECT_GT(Int(r, "playerHealth"), 0);
    EXPECT_EQ(Int(r, "levelIndex"), Int(r, "levelPlayed") + 1);
    EXPECT_GT(Int(r, "coinsGained"), 0);
  } else {
    EXPECT_LE(Int(r, "playerHealth"), 0);
    EXPECT_EQ(Int(r, "levelIndex"), Int(r, "levelPlayed"));
  }
  // Headless frames are 1/60 s each.
  EXPECT_NEAR(At(r, "frames").GetDouble(), At(r, "gameSeconds").GetDouble() * 60.0, 1e-6);
}

TEST(AutoplayEndToEnd, FirstLevelEndsInAResultWhoseNumbersAgree) {
  SaveFolder save;
  GameRun run = Play(save.path(), "--scene Main --seed 1");
  ASSERT_EQ(run.status, 0) << run.out;
  ExpectConsistentResult(run.report);
  // The first level is meant to be won at the first try; the bot always has so far.
  EXPECT_EQ(At(run.report, "result"), "victory");
  EXPECT_EQ(Int(run.report, "levelPlayed"), 0);
  EXPECT_EQ(Int(run.report, "coinTotalAtStart"), 0);
  EXPECT_EQ(Int(run.report, "levelsStarted"), 1);
}

TEST(AutoplayEndToEnd, OneSeedGivesTheSameReportTwice) {
  SaveFolder first, second;
  GameRun a = Play(first.path(), "--seed 7");
  GameRun b = Play(second.path(), "--seed 7");
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(a.out, b.out);
}

// --levels 2: the continue of the first result leads into the next level, which is played to its
// result too; the coins of both reach the total.
TEST(AutoplayEndToEnd, TwoResultsAreContinuedInARow) {
  SaveFolder save;
  GameRun run = Play(save.path(), "--scene Main --seed 5 --levels 2");
  ASSERT_EQ(run.status, 0);
  ExpectConsistentResult(run.report);
  const auto& levels = At(run.report, "levels");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(Int(run.report, "victories") + Int(run.report, "defeats"), 2);
  const auto& first = levels[0];
  EXPECT_NE(At(first, "result"), "none");
  EXPECT_EQ(Int(levels[1], "levelPlayed"),
            Int(first, "levelPlayed") + (At(first, "result") == "victory" ? 1 : 0));
  // The menu between the two, where the bot spent coins on upgrades.
  EXPECT_EQ(Int(run.report, "coinTotal") + Int(run.report, "coinsSpent"),
            Int(first, "coinsGained") + Int(levels[1], "coinsGained"));
  int levelsBought = 0;
  for (const auto& [kind, level] : At(run.report, "upgrades").members())
    levelsBought += static_cast<int>(level.GetInt64());
  EXPECT_EQ(levelsBought > 0, Int(run.report, "coinsSpent") > 0);
  EXPECT_EQ(Json::Write(At(run.report, "scenes")), R"(["Boot","Main","Menu","Main"])");
  EXPECT_EQ(At(run.report, "consent"), "Undefined") << "started in Main, nobody was asked";
  EXPECT_EQ(At(run.report, "tutorialCompleted"), false);
}

// --level starts a fresh save at the level asked for, and the save goes on from there; the weak
// bot builds the two traps the gate asks for and no more.
TEST(AutoplayEndToEnd, AChosenLevelIsPlayedAndSavedAndTheWeakBotBuildsTwoTraps) {
  SaveFolder save;
  GameRun run = Play(save.path(), "--scene Main --seed 4 --level 3 --bot weak");
  ASSERT_EQ(run.status, 0) << run.out;
  ExpectConsistentResult(run.report);
  EXPECT_EQ(Int(run.report, "levelPlayed"), 2);
  EXPECT_EQ(At(run.report, "trapsBuilt").size(), 2u);
  GameRun next = Play(save.path(), "--scene Main --seed 4 --max-seconds 5");
  ASSERT_EQ(next.status, 0);
  EXPECT_EQ(Int(next.report, "levelPlayed"), Int(run.report, "levelIndex"));
  // Beyond the last level, the last is played, as with a saved index beyond it.
  SaveFolder other;
  GameRun beyond = Play(other.path(), "--scene Main --level 999 --max-seconds 5");
  ASSERT_EQ(beyond.status, 0);
  EXPECT_EQ(Int(beyond.report, "levelPlayed"), 19);
}

// The quit saves: the next start plays the level the report named and starts from its coins.
TEST(AutoplayEndToEnd, TheNextStartGoesOnFromTheSavedResult) {
  SaveFolder save;
  GameRun first = Play(save.path(), "--scene Main --seed 3");
  ASSERT_EQ(first.status, 0);
  ExpectConsistentResult(first.report);
  GameRun second = Play(save.path(), "--scene Main --seed 3 --max-seconds 20");
  ASSERT_EQ(second.status, 0);
  EXPECT_EQ(Int(second.report, "levelPlayed"), Int(first.report, "levelIndex"));
  EXPECT_EQ(Int(second.report, "coinTotalAtStart"), Int(first.report, "coinTotal"));
  // Stopped by the time limit in the middle of the level.
  EXPECT_EQ(At(second.report, "result"), "none");
  EXPECT_EQ(At(second.report, "gameSeconds").GetDouble(), 20.0);
  // Coins picked up mid-level reach the total only at the level's end.
  EXPECT_EQ(Int(second.report, "coinTotal"), Int(first.report, "coinTotal"));
}

// A new player: the boot asks for consent, the bot gives it, the tutorial is played to its victory
// and the main game's first level follows; the tutorial's result is the first of the two.
TEST(AutoplayEndToEnd, AFreshSaveBootsIntoTheTutorialAndGoesOnIntoTheFirstMainLevel) {
  SaveFolder save;
  GameRun run = Play(save.path(), "--seed 2 --levels 2");
  ASSERT_EQ(run.status, 0) << run.out;
  ExpectConsistentResult(run.report);
  EXPECT_EQ(Json::Write(At(run.report, "scenes")), R"(["Boot","Tutorial","Main"])");
  EXPECT_EQ(At(run.report, "consent"), "Accepted");
  EXPECT_EQ(At(run.report, "tutorialCompleted"), true);
  const auto& levels = At(run.report, "levels");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(At(levels[0], "scene"), "Tutorial");
  EXPECT_EQ(At(levels[0], "result"), "victory");
  EXPECT_EQ(Int(levels[0], "wavesCleared"), 2) << "two waves fought of three";
  EXPECT_EQ(At(levels[1], "scene"), "Main");
  EXPECT_EQ(Int(levels[1], "levelPlayed"), 0) << "the tutorial leaves the player at the first level";
  EXPECT_EQ(Int(run.report, "levelPlayed"), 0);
}

// The next start of that player goes to the main level directly: left alone it gets there by
// itself, as it could not if it waited on a dialog.
TEST(AutoplayEndToEnd, TheNextStartGoesToTheMainLevelWithoutAsking) {
  SaveFolder save;
  GameRun first = Play(save.path(), "--seed 2 --levels 1");
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(At(first.report, "tutorialCompleted"), true);

  const std::string command = std::string(Pitfray::Testing::kWithoutAnalyticsEnvironment) + "'" +
                              PITFRAY_EXE + "' --headless --max-seconds 5 --save-dir '" + save.path() +
                              "' --report - 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    pclose(pipe);
  }
  const JsonValue report = Json::TryParse(out).value_or(JsonValue());
  ASSERT_TRUE(report.IsObject()) << out;
  EXPECT_EQ(Json::Write(At(report, "scenes")), R"(["Boot","Main"])");
  EXPECT_EQ(At(report, "consent"), "Accepted");

  GameRun second = Play(save.path(), "--seed 2 --levels 1");
  ASSERT_EQ(second.status, 0);
  EXPECT_EQ(Json::Write(At(second.report, "scenes")), R"(["Boot","Main"])");
  EXPECT_EQ(At(second.report, "tutorialCompleted"), false);
  EXPECT_EQ(At(At(second.report, "levels")[0], "scene"), "Main");
  EXPECT_EQ(Int(second.report, "levelPlayed"), Int(first.report, "levelIndex"));
}

}  // namespace
