/*
 * Loads the game's whole content and checks its tutorial and boot parts. The first test holds the
 * shipped files against fixed rules and against default-constructed structs, so a layout value
 * changed only in the JSON or only in the C++ defaults shows up. The parameterized test copies the
 * content folder, changes or removes one value and expects LoadContent to throw a ContentError
 * that fits the row. The copy is of the full folder because values are checked across files: a
 * tutorial arena that is too narrow is reported against a point in buildpoints.json.
 */
#include "app/content/TutorialContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "JsonFile.h"
#include "app/content/BootContent.h"
#include "app/content/Content.h"
#include "platform/content/ContentError.h"

namespace Pitfray {
namespace {

namespace fs = std::filesystem;
using Engine::ContentError;
using Engine::JsonValue;

TEST(TutorialContentTest, TheShippedFilesLoadAndTheirLayoutIsTheDefaults) {
  const Content c = LoadContent(PITFRAY_SOURCE_DIR "/content");
  const TutorialContent& t = c.tutorial;
  EXPECT_EQ(t.level.waves.size(), 3u) << "two fought, the third never starts";
  // The number of texts hangs on stepsBeforeActionNeeded: the shipped build script has 4 such
  // steps and so 4 + 3 = 7 texts, the 7 that the fault table expects in the error. The replace
  // script has two texts after its steps, not three, so the two sums must not be merged.
  EXPECT_EQ(t.buildTrap.texts.size(), static_cast<size_t>(t.buildTrap.stepsBeforeActionNeeded) + 3);
  EXPECT_EQ(t.replaceTrap.texts.size(), static_cast<size_t>(t.replaceTrap.stepsBeforeActionNeeded) + 2);
  EXPECT_FALSE(t.end.texts.empty());
  EXPECT_EQ(t.buildTrap.tutorialProperty, "Tutorial_FirstTrapPlaced");
  EXPECT_EQ(t.replaceTrap.trapRemovedProperty, "Tutorial_TrapRemoved");
  // The cast also catches a negative index, which turns into a huge number and fails the
  // comparison.
  EXPECT_LT(static_cast<size_t>(t.buildTrap.trapPointToEnable), c.traps.tutorialPoints.size());
  // The narration may be hurried along; what the player must act on may not.
  EXPECT_TRUE(t.buildTrap.texts.front().skippable);
  for (const auto& text : t.buildTrap.texts) EXPECT_FALSE(text.flavorText.empty());
  // The tutorial scene's level: the tutorial's arena and its one level, the enemies of the game.
  ASSERT_EQ(c.tutorialLevel.levels.size(), 1u);
  // The tutorial level takes its arena from the tutorial's content but its enemies from the main
  // level, so each is compared with its own source.
  EXPECT_EQ(c.tutorialLevel.arena.depth, t.arena.depth);
  EXPECT_EQ(c.tutorialLevel.enemies.size(), c.level.enemies.size());

  // The comparison goes field by field and covers only the fields named here; a new layout field
  // needs a line of its own to be covered.
  const TutorialHudContent hud;
  EXPECT_EQ(t.hud.characterDelay, hud.characterDelay);
  EXPECT_EQ(t.hud.bubble.position, hud.bubble.position);
  EXPECT_EQ(t.hud.speech.fontSize, hud.speech.fontSize);
  EXPECT_EQ(t.hud.narrator.text, hud.narrator.text);
  EXPECT_EQ(t.hud.panel.size, hud.panel.size);
  EXPECT_EQ(t.hud.timerFocus.position, hud.timerFocus.position);

  const BootContent boot;
  EXPECT_EQ(c.boot.lastLoadingWait, boot.lastLoadingWait);
  EXPECT_EQ(c.boot.finalPause, boot.finalPause);
  EXPECT_EQ(c.boot.title.text, boot.title.text);
  EXPECT_EQ(c.boot.bar.size, boot.bar.size);
  EXPECT_EQ(c.boot.icons, boot.icons);
  EXPECT_EQ(c.boot.iconBox.position, boot.iconBox.position);
  EXPECT_EQ(c.boot.dialog.withdraw.text, boot.dialog.withdraw.text);
  EXPECT_EQ(c.boot.dialog.continueButton.box.position, boot.dialog.continueButton.box.position);
  EXPECT_GT(c.consent.GdprText.size(), 200u) << "a real notice, not a placeholder";
}

// A copy of the game's content with one value changed at a JSON pointer ("/buildTrap/texts/4").
class ContentCopy {
 public:
  // Each copy gets a folder of its own: the process id separates runs and the counter separates
  // copies within one run, the first ending in "-1".
  ContentCopy() {
    static int made = 0;
    _dir = fs::temp_directory_path() /
           ("pitfray-tutorial-content-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    // A run that was cut short may have left a folder with this name, and fs::copy reports an
    // error for a file that already exists unless told to overwrite it.
    fs::remove_all(_dir);
    fs::copy(PITFRAY_SOURCE_DIR "/content", _dir, fs::copy_options::recursive);
  }
  ~ContentCopy() { fs::remove_all(_dir); }
  // Reads the file, walks to the container that holds the last name of the pointer, sets or erases
  // that one entry and writes the file back. An empty optional means erase. The pointer must start
  // with a slash, and the ~0 and ~1 escapes of JSON pointers are not decoded.
  void Set(const std::string& file, const std::string& pointer, const std::optional<JsonValue>& value) {
    const fs::path path = _dir / file;
    JsonValue root = Testing::ReadJsonFile(path);
    // Dropping the leading slash keeps getline from giving an empty first name.
    std::stringstream steps(pointer.substr(1));
    std::vector<std::string> names;
    for (std::string name; std::getline(steps, name, '/');) names.push_back(name);
    // A pointer and not a reference, since it has to move on to another value with each step.
    JsonValue* at = &root;
    auto step = [](JsonValue& v, const std::string& name) -> JsonValue& {
      // In an array the name is an index, in an object it is a key; stoul throws for an array step
      // that is not a number.
      return v.IsArray() ? v[static_cast<size_t>(std::stoul(name))] : v[name];
    };
    // Stops before the last name, because erasing needs the container and not the value. For
    // "/buildTrap/texts/4/skippable" it ends at the object texts[4], and the last name, skippable,
    // is applied to that.
    for (size_t i = 0; i + 1 < names.size(); ++i) at = &step(*at, names[i]);
    if (value)
      step(*at, names.back()) = *value;
    else if (at->IsArray())
      at->Erase(static_cast<size_t>(std::stoul(names.back())));
    else
      at->Erase(names.back());
    Testing::WriteJsonFile(path, root);
  }
  std::string dir() const { return _dir.string(); }

 private:
  fs::path _dir;
};

// One row of the fault table. The file that is changed and the file named by the error are
// separate fields because they can differ, as for the narrow arena.
struct Fault {
  const char* name;
  const char* file;
  const char* pointer;
  std::optional<JsonValue> value;  // none: removed
  const char* errorFile;
  const char* path;
  const char* reason;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of Fault. Without it a failing row would be printed as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) {
  *os << f.name;
}
class TutorialContentFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(TutorialContentFaultTest, IsRefusedNamingFileFieldAndReason) {
  const Fault& f = GetParam();
  ContentCopy copy;
  // One value is changed per copy, so the error can only come from that value or from another that
  // no longer agrees with it.
  copy.Set(f.file, f.pointer, f.value);
  try {
    LoadContent(copy.dir());
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    // File and path must match exactly, while the reason only has to contain the row's fragment,
    // so its wording can change around that.
    EXPECT_EQ(e.file, f.errorFile);
    EXPECT_EQ(e.path, f.path);
    EXPECT_NE(e.reason.find(f.reason), std::string::npos) << e.what();
  }
}

// An empty optional: Set erases the entry. Erasing from an array moves later entries down, so the
// rows that do this test a list that is too short or lacks one entry.
const std::optional<JsonValue> kRemoved;
// Errors name the file with this prefix even though the copy lies in a temporary folder with
// another name.
const char* const kTutorial = "content/tutorial.json";

// The script would read past its texts or stall; the content is refused instead.
INSTANTIATE_TEST_SUITE_P(
    Faults, TutorialContentFaultTest,
    ::testing::Values(
        Fault{"BuildTutorialOneTextShort", "tutorial.json", "/buildTrap/texts/6", kRemoved, kTutorial,
              "buildTrap.texts", "the script uses exactly 7"},
        Fault{"ReplaceTutorialOneTextShort", "tutorial.json", "/replaceTrap/stepsBeforeActionNeeded", 4,
              kTutorial, "replaceTrap.texts", "the script uses exactly 6"},
        Fault{"PointOutsideTheBuildPoints", "tutorial.json", "/buildTrap/trapPointToEnable", 4, kTutorial,
              "buildTrap.trapPointToEnable", "build point 4 does not exist"},
        Fault{"NegativePoint", "tutorial.json", "/buildTrap/trapPointToEnable", -1, kTutorial,
              "buildTrap.trapPointToEnable", "does not exist"},
        Fault{"SkippableInstruction", "tutorial.json", "/buildTrap/texts/4/skippable", true, kTutorial,
              "buildTrap.texts[4].skippable", "must not be skippable"},
        Fault{"SkippableClosingText", "tutorial.json", "/replaceTrap/texts/4/skippable", true, kTutorial,
              "replaceTrap.texts[4].skippable", "must not be skippable"},
        Fault{"SkippableEndText", "tutorial.json", "/end/texts/0/skippable", true, kTutorial,
              "end.texts[0].skippable", "must not be skippable"},
        Fault{"TextGoneBeforeItIsTyped", "tutorial.json", "/buildTrap/texts/0/delay", 1.0, kTutorial,
              "buildTrap.texts[0].delay", "before it is typed out"},
        Fault{"EmptyText", "tutorial.json", "/end/texts/1/flavorText", "", kTutorial,
              "end.texts[1].flavorText", "must not be empty"},
        Fault{"NoEndTexts", "tutorial.json", "/end/texts", JsonValue::MakeArray(), kTutorial, "end.texts",
              "must not be empty"},
        Fault{"UnknownProperty", "tutorial.json", "/buildTrap/tutorialProperty", "Tutorial_First", kTutorial,
              "buildTrap.tutorialProperty", "no tutorial name"},
        Fault{"TwoWaves", "tutorial.json", "/level/waves/2", kRemoved, kTutorial, "level.waves",
              "at least three waves"},
        Fault{"UnknownEnemy", "tutorial.json", "/level/waves/0/subWaves/0/spawnStacks/0/enemyTemplate",
              "Dragon", kTutorial, "level.waves[0].subWaves[0].spawnStacks[0].enemyTemplate", "Dragon"},
        Fault{"SpawnBeyondTheWall", "tutorial.json", "/level/spawnLocations/0",
              JsonValue::MakeArray({0, 0, 20}), kTutorial, "level.spawnLocations[0]",
              "outside the tutorial arena"},
        Fault{"NarrowArenaLeavesAPointOutside", "tutorial.json", "/arena/width", 12,
              "content/buildpoints.json", "tutorial[3].triggerPosition", "outside the tutorial arena"},
        Fault{"BubbleWithoutHide", "tutorial.json", "/hud/bubble/clips/1", kRemoved, kTutorial,
              "hud.bubble.clips", "\"Hide\""},
        Fault{"BootSceneMisnamed", "boot.json", "/mainScene", "Menu", "content/boot.json", "mainScene",
              "\"Main\""},
        Fault{"WithdrawLineWithoutTheSwitch", "boot.json", "/dialog/withdraw/text", "Pause the game to stop.",
              "content/boot.json", "dialog.withdraw.text", "{0}"},
        Fault{"LongLoadingWait", "boot.json", "/lastLoadingWait", 600, "content/boot.json", "lastLoadingWait",
              "between 0 and 60"},
        Fault{"NoContinueLabel", "boot.json", "/dialog/continue/text", "", "content/boot.json",
              "dialog.continue.text", "must not be empty"},
        Fault{"UnknownIcon", "boot.json", "/screen/icons/sprites/1", "trap_cannon", "content/boot.json",
              "screen.icons.sprites[1]", "no sprite named 'trap_cannon'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Pitfray
