// The game as a user runs it: `pitfray --headless --autoplay`, each run with a save folder of its
// own, judged by the report it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int status = -1;
  std::string out;
  nlohmann::json report;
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
  std::string command = std::string("'") + PITFRAY_EXE + "' --headless --autoplay --save-dir '" + saveDir +
                        "' --report - " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.report = nlohmann::json::parse(run.out, nullptr, false);
  return run;
}

int Int(const nlohmann::json& r, const char* key) {
  return r.at(key).get<int>();
}

// The report's numbers tell one consistent story of the level played.
void ExpectConsistentResult(const nlohmann::json& r) {
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r.at("scene"), "Main");
  const std::string result = r.at("result");
  ASSERT_TRUE(result == "victory" || result == "defeat") << r.dump();
  EXPECT_GT(Int(r, "wavesTotal"), 0);
  EXPECT_LE(Int(r, "wavesCleared"), Int(r, "wavesTotal"));
  EXPECT_GT(Int(r, "enemiesTotal"), 0);
  EXPECT_LE(Int(r, "enemiesKilled"), Int(r, "enemiesTotal"));
  EXPECT_GE(Int(r, "coinsGained"), 0);
  EXPECT_EQ(Int(r, "coinTotal"), Int(r, "coinTotalAtStart") + Int(r, "coinsGained")) << r.dump();
  // The waves are gated on the minimum number of traps, so a level with a result had some.
  EXPECT_FALSE(r.at("trapsBuilt").empty());
  for (const auto& trap : r.at("trapsBuilt"))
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
  EXPECT_NEAR(r.at("frames").get<double>(), r.at("gameSeconds").get<double>() * 60.0, 1e-6);
}

TEST(AutoplayEndToEnd, FirstLevelEndsInAResultWhoseNumbersAgree) {
  SaveFolder save;
  GameRun run = Play(save.path(), "--seed 1");
  ASSERT_EQ(run.status, 0) << run.out;
  ExpectConsistentResult(run.report);
  // The first level is meant to be won at the first try; the bot always has so far.
  EXPECT_EQ(run.report.at("result"), "victory");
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
  GameRun run = Play(save.path(), "--seed 5 --levels 2");
  ASSERT_EQ(run.status, 0);
  ExpectConsistentResult(run.report);
  const auto& levels = run.report.at("levels");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(Int(run.report, "victories") + Int(run.report, "defeats"), 2);
  const auto& first = levels[0];
  EXPECT_NE(first.at("result"), "none");
  EXPECT_EQ(Int(levels[1], "levelPlayed"),
            Int(first, "levelPlayed") + (first.at("result") == "victory" ? 1 : 0));
  EXPECT_EQ(Int(run.report, "coinTotal"), Int(first, "coinsGained") + Int(levels[1], "coinsGained"));
}

// The quit saves: the next start plays the level the report named and starts from its coins.
TEST(AutoplayEndToEnd, TheNextStartGoesOnFromTheSavedResult) {
  SaveFolder save;
  GameRun first = Play(save.path(), "--seed 3");
  ASSERT_EQ(first.status, 0);
  ExpectConsistentResult(first.report);
  GameRun second = Play(save.path(), "--seed 3 --max-seconds 20");
  ASSERT_EQ(second.status, 0);
  EXPECT_EQ(Int(second.report, "levelPlayed"), Int(first.report, "levelIndex"));
  EXPECT_EQ(Int(second.report, "coinTotalAtStart"), Int(first.report, "coinTotal"));
  // Stopped by the time limit in the middle of the level.
  EXPECT_EQ(second.report.at("result"), "none");
  EXPECT_EQ(second.report.at("gameSeconds").get<double>(), 20.0);
  // Coins picked up mid-level reach the total only at the level's end.
  EXPECT_EQ(Int(second.report, "coinTotal"), Int(first.report, "coinTotal"));
}

}  // namespace
