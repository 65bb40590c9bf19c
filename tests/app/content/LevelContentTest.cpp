/*
 * Checks the rules that the level, enemy, coin and effect files must meet. One test loads the
 * shipped folder and measures its levels and enemies. A table of faults then spoils one value at a
 * time in a temporary copy and expects LoadLevelContent to throw a ContentError with the right
 * file, path and reason. The last test sends one such fault through the game's executable. The
 * faults edit the shipped files, so a case needs the entries it indexes, such as the enemy Grunt,
 * to be there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "JsonFile.h"
#include "app/content/LevelContent.h"
#include "platform/content/ContentError.h"
#include "ShippedContentDir.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::ContentError;
using Engine::JsonValue;

// A copy of the real content in a folder of its own, one file changed by the test.
class ContentCopy {
 public:
  // The name becomes part of the folder's path, so two copies alive at the same time need
  // different names, or the second would wipe the first.
  explicit ContentCopy(const std::string& name)
      : _dir(fs::temp_directory_path() / ("pitfray-content-" + name)) {
    // A run that was killed leaves its folder behind, and fs::copy without an overwrite option
    // fails on files that already exist. Removing a folder that is not there is no error.
    fs::remove_all(_dir);
    fs::copy(kContent, _dir, fs::copy_options::recursive);
  }
  ~ContentCopy() { fs::remove_all(_dir); }
  // Reads the whole file, lets the change alter the parsed document in place and writes it back
  // over the copy. The file is named relative to the copied folder; the shipped file is not
  // touched.
  void Edit(const std::string& file, const std::function<void(JsonValue&)>& change) {
    JsonValue doc = ReadJsonFile(_dir / file);
    change(doc);
    WriteJsonFile(_dir / file, doc);
  }
  std::string dir() const { return _dir.string(); }

 private:
  fs::path _dir;
};

TEST(LevelContentTest, TheShippedContentLoadsWithTwentyRisingLevelsAndEveryAttack) {
  const LevelContent c = LoadLevelContent(kContent);
  ASSERT_EQ(c.levels.size(), 20u);
  // Starts at zero, so the first level must hold at least one enemy, and every later level
  // strictly more than the one before it: totals of 12, 20, 20 would fail at the third.
  int previous = 0;
  for (const LevelData& level : c.levels) {
    int total = 0;
    for (auto& w : level.waves)
      for (auto& s : w.subWaves)
        for (auto& st : s.spawnStacks) total += st.count;
    EXPECT_GT(total, previous) << level.name;
    previous = total;
    EXPECT_GE(level.waves.size(), 3u);
    EXPECT_LE(level.waves.size(), 5u);
    // The break before the last round, the biggest, is the longest after the first countdown.
    for (size_t i = 1; i + 1 < level.waves.size(); ++i)
      EXPECT_LE(level.waves[i].secondsBeforeNextWave, level.waves.back().secondsBeforeNextWave) << level.name;
  }
  // After the loop previous holds the total of the last level.
  EXPECT_GE(previous, 200) << "the last level brings crowds of hundreds";
  // Sets drop repeats, so their sizes count the distinct attack kinds and logics that the shipped
  // enemies use between them.
  std::set<AttackContent::Kind> kinds;
  std::set<Enemy::AttackLogic> logics;
  for (auto& [name, e] : c.enemies) {
    kinds.insert(e.attack.kind);
    logics.insert(e.attackLogic);
  }
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_EQ(logics.size(), 3u);
  // Every kind of enemy fights in some level.
  std::set<std::string> used;
  for (const LevelData& level : c.levels)
    for (auto& w : level.waves)
      for (auto& s : w.subWaves)
        for (auto& st : s.spawnStacks) used.insert(st.enemyTemplate);
  for (auto& [name, e] : c.enemies) EXPECT_TRUE(used.contains(name)) << name << " is in no level";
}

// One spoilt value and the error it must cause. The name ends both the test's name and the
// folder's, so it has to be unique and made of letters, digits or underscores. The path is
// compared whole, the reason only as a substring.
struct FaultCase {
  const char* name;
  const char* file;
  std::function<void(JsonValue&)> change;
  const char* path;
  const char* reason;  // a part of it
};

class LevelContentFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LevelContentFaultTest, IsRejectedNamingTheFileThePathAndTheReason) {
  const FaultCase& c = GetParam();
  ContentCopy copy(c.name);
  copy.Edit(c.file, c.change);
  try {
    LoadLevelContent(copy.dir());
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file, std::string("content/") + c.file);
    EXPECT_EQ(e.path, c.path);
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.what();
  }
}

JsonValue& FirstWave(JsonValue& d) {
  return d["levels"][0]["waves"][0];
}

// Two layers of limits are tried. A general one keeps numbers between -1000000 and 1000000;
// 3.5e38, for example, is a finite double but above the largest float, about 3.4e38. Narrower
// limits belong to single fields, so their cases pick values that the general one lets through:
// 5000 for a world coordinate, 3601 for a duration, 5001 for a stack.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelContentFaultTest,
    ::testing::Values(
        FaultCase{"NoLevels", "levels.json", [](JsonValue& d) { d["levels"] = JsonValue::MakeArray(); },
                  "levels", "must not be empty"},
        FaultCase{"EmptyWaveList", "levels.json",
                  [](JsonValue& d) { d["levels"][1]["waves"] = JsonValue::MakeArray(); }, "levels[1].waves",
                  "must not be empty"},
        FaultCase{"WaveWithoutSubWaves", "levels.json",
                  [](JsonValue& d) { FirstWave(d)["subWaves"] = JsonValue::MakeArray(); },
                  "levels[0].waves[0].subWaves", "a wave must spawn at least one enemy"},
        FaultCase{"SubWaveWithoutStacks", "levels.json",
                  [](JsonValue& d) { FirstWave(d)["subWaves"][0]["spawnStacks"] = JsonValue::MakeArray(); },
                  "levels[0].waves[0].subWaves[0].spawnStacks", "must not be empty"},
        FaultCase{"StackOfZero", "levels.json",
                  [](JsonValue& d) { FirstWave(d)["subWaves"][0]["spawnStacks"][0]["count"] = 0; },
                  "levels[0].waves[0].subWaves[0].spawnStacks[0].count", "must be between 1"},
        FaultCase{"EmptySpawnList", "levels.json",
                  [](JsonValue& d) { d["levels"][2]["spawnLocations"] = JsonValue::MakeArray(); },
                  "levels[2].spawnLocations", "must not be empty"},
        FaultCase{
            "UnknownEnemyTemplate", "levels.json",
            [](JsonValue& d) { FirstWave(d)["subWaves"][0]["spawnStacks"][0]["enemyTemplate"] = "Gobbo"; },
            "levels[0].waves[0].subWaves[0].spawnStacks[0].enemyTemplate",
            "unknown enemy template \"Gobbo\""},
        FaultCase{"SubWavesOutOfOrder", "levels.json",
                  [](JsonValue& d) {
                    // Moves the first sub-wave to 20 and leaves the second alone. The error names
                    // index 1, the entry that breaks the order when read from the front, which
                    // needs the shipped second sub-wave not to start after 20.
                    auto& subs = d["levels"][1]["waves"][1]["subWaves"];
                    subs[0]["spawnTimerFromStartOfWave"] = 20;
                  },
                  "levels[1].waves[1].subWaves[1].spawnTimerFromStartOfWave", "ascending order"},
        FaultCase{"IntervalBackwards", "levels.json",
                  [](JsonValue& d) {
                    // A fresh object drops the shipped value whatever its form. The
                    // SpawnIntervalOverAnHour case writes the same field as an array of two
                    // numbers, so the loader has to read both forms.
                    JsonValue& interval = FirstWave(d)["subWaves"][0]["spawnInterval"];
                    interval = JsonValue::MakeObject();
                    interval["min"] = 3;
                    interval["max"] = 1;
                  },
                  "levels[0].waves[0].subWaves[0].spawnInterval", "max must not be below min"},
        FaultCase{"UnknownEffect", "enemies.json",
                  [](JsonValue& d) { d["enemies"]["Grunt"]["deathParticle"] = "Poof"; },
                  "enemies.Grunt.deathParticle", "unknown effect \"Poof\""},
        FaultCase{"UnknownProjectile", "enemies.json",
                  [](JsonValue& d) { d["enemies"]["Shaman"]["attack"]["projectileTemplate"] = "Rock"; },
                  "enemies.Shaman.attack.projectileTemplate", "unknown projectile \"Rock\""},
        FaultCase{"UnknownAttackLogic", "enemies.json",
                  [](JsonValue& d) { d["enemies"]["Minotaur"]["attackLogic"] = "Invulnerable"; },
                  "enemies.Minotaur.attackLogic", "unknown attack logic"},
        FaultCase{"EmptyCoinRange", "enemies.json",
                  [](JsonValue& d) {
                    // Equal ends count as an empty range: for coins max has to be above min, while
                    // the spawn interval is refused when max is below min.
                    d["enemies"]["Grunt"]["dropData"]["coinAmountToSpawn"] = JsonValue::MakeArray({3, 3});
                  },
                  "enemies.Grunt.dropData.coinAmountToSpawn", "must be greater than min"},
        FaultCase{"UnknownPickupEffect", "coins.json",
                  [](JsonValue& d) { d["coinTemplate"]["coinPickUpParticle"] = "Glitter"; },
                  "coinTemplate.coinPickUpParticle", "unknown effect"},
        FaultCase{"UnknownEffectClip", "effects.json",
                  [](JsonValue& d) { d["effects"]["EnemyDeath"]["remove"] = JsonValue::MakeArray({"Fade"}); },
                  "effects.EnemyDeath.remove[0]", "unknown clip \"Fade\""},
        FaultCase{"NegativeClipDuration", "effects.json",
                  [](JsonValue& d) { d["effects"]["EnemyDeath"]["clips"][1]["duration"] = -1; },
                  "effects.EnemyDeath.clips[1].duration", "must not be negative"},
        // Numbers the game cannot use: they used to pass and abort in the physics or the clock,
        // or spend an endless frame.
        FaultCase{"SpeedBeyondAFloat", "enemies.json",
                  [](JsonValue& d) { d["enemies"]["Grunt"]["maxMoveSpeed"] = 3.5e38; }, "enemies.Grunt.maxMoveSpeed",
                  "must be between -1000000 and 1000000"},
        FaultCase{"SizeThatOverflowsLater", "enemies.json",
                  [](JsonValue& d) { d["enemies"]["Grunt"]["radius"] = 1e308; }, "enemies.Grunt.radius",
                  "must be between -1000000 and 1000000"},
        FaultCase{"SpawnPointOutsideAnyArena", "levels.json",
                  [](JsonValue& d) { d["levels"][0]["spawnLocations"][0][0] = -3.5e38; },
                  "levels[0].spawnLocations[0][0]", "must be between -1000000 and 1000000"},
        FaultCase{"SpawnPointFarAway", "levels.json",
                  [](JsonValue& d) { d["levels"][0]["spawnLocations"][0][2] = 5000; },
                  "levels[0].spawnLocations[0][2]", "a world coordinate must be between -1000 and 1000"},
        FaultCase{"EndlessParticleLifetime", "effects.json",
                  [](JsonValue& d) { d["effects"]["EnemyHit"]["particles"]["lifetime"] = 1e308; },
                  "effects.EnemyHit.particles.lifetime", "must be between -1000000 and 1000000"},
        FaultCase{"ParticleLifetimeOverAnHour", "effects.json",
                  [](JsonValue& d) { d["effects"]["EnemyHit"]["particles"]["lifetime"] = 3601; },
                  "effects.EnemyHit.particles.lifetime", "a duration must be at most 3600 seconds"},
        FaultCase{"ClipOverAnHour", "effects.json",
                  [](JsonValue& d) { d["effects"]["EnemyDeath"]["clips"][1]["duration"] = 4000; },
                  "effects.EnemyDeath.clips[1].duration", "a duration must be at most 3600 seconds"},
        FaultCase{"SpawnIntervalOverAnHour", "levels.json",
                  [](JsonValue& d) {
                    // 100000 passes the general limit of 1000000, so it is the limit of 3600
                    // seconds that has to refuse it, and the path names the interval as a whole.
                    FirstWave(d)["subWaves"][0]["spawnInterval"] = JsonValue::MakeArray({1, 1e5});
                  },
                  "levels[0].waves[0].subWaves[0].spawnInterval", "a duration must be at most 3600 seconds"},
        FaultCase{"ABillionCoins", "enemies.json",
                  [](JsonValue& d) {
                    // 1000000000 still fits a 32-bit int, so the range check has to refuse it, and
                    // the path names the element, [1], not the pair.
                    d["enemies"]["Grunt"]["dropData"]["coinAmountToSpawn"] = JsonValue::MakeArray({3, 1e9});
                  },
                  "enemies.Grunt.dropData.coinAmountToSpawn[1]", "must be between -1000000 and 1000000"},
        FaultCase{"MoreThanAThousandCoins", "enemies.json",
                  [](JsonValue& d) {
                    // 1002 passes the general limit and is above min, so the limit on coins is
                    // left to refuse it; here the path names the pair, not the element.
                    d["enemies"]["Grunt"]["dropData"]["coinAmountToSpawn"] = JsonValue::MakeArray({3, 1002});
                  },
                  "enemies.Grunt.dropData.coinAmountToSpawn", "must be at most 1000"},
        FaultCase{"StackOverFiveThousand", "levels.json",
                  [](JsonValue& d) { FirstWave(d)["subWaves"][0]["spawnStacks"][0]["count"] = 5001; },
                  "levels[0].waves[0].subWaves[0].spawnStacks[0].count", "must be between 1 and 5000"},
        FaultCase{"ParticlesOverTheLimit", "effects.json",
                  [](JsonValue& d) { d["effects"]["EnemyHit"]["particles"]["count"] = 10001; },
                  "effects.EnemyHit.particles.count", "must be between 0 and"},
        FaultCase{"ImpulseDecayOfText", "enemies.json",
                  [](JsonValue& d) { d["enemies"]["Minotaur"]["attack"]["impulse"]["decay"] = "slow"; },
                  "enemies.Minotaur.attack.impulse.decay", "expected a number, found string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelContentCliTest, ThePitfrayExecutableStopsWithStatusTwoNamingTheFileAndTheField) {
  ContentCopy copy("cli");
  copy.Edit("levels.json", [](JsonValue& d) { FirstWave(d)["subWaves"][0]["spawnStacks"][0]["count"] = 0; });
  const std::string err = (fs::temp_directory_path() / "pitfray-content-cli.err").string();
  // The single quotes keep a path with spaces together as one argument. Saves go below the copy,
  // so they vanish with it, and 2> sends the error stream to the file read further down.
  const std::string cmd = std::string(PITFRAY_EXE) + " --headless --max-seconds 1 --content '" + copy.dir() +
                          "' --save-dir '" + copy.dir() + "/save' 2>'" + err + "'";
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only after a
  // normal exit, hence the ASSERT first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(err);
  // Stream-buffer iterators read the file with its white space; the extra parentheses keep the
  // line from being parsed as a function declaration.
  std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(
      message.find(
          "content/levels.json: levels[0].waves[0].subWaves[0].spawnStacks[0].count: must be between 1"),
      std::string::npos)
      << message;
  fs::remove(err);
}

}  // namespace
}  // namespace Pitfray::Testing
