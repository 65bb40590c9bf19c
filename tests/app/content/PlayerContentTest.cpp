/*
 * Loads the whole content folder through LoadContent, first as shipped and then with one field
 * spoilt. The first test also holds some shipped values against the defaults of the content
 * structs, so a value changed on one side has to follow on the other. Each row of the fault table
 * gives a file, a JSON pointer and a new value or a removal; the fault test applies it to a
 * ContentCopy and compares the file, path and reason of the ContentError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "JsonFile.h"
#include "app/content/Content.h"
#include "platform/content/ContentError.h"

namespace Pitfray {
namespace {

namespace fs = std::filesystem;
using Engine::ContentError;
using Engine::JsonValue;

// A copy of the game's content with one field of one file changed.
class ContentCopy {
 public:
  // The process id keeps runs side by side apart, and the counter, which lasts for the whole
  // process, keeps the copies of one run apart: the first two end in -1 and -2.
  ContentCopy() {
    static int made = 0;
    _dir = fs::temp_directory_path() /
           ("pitfray-content-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    // Process ids come round again, so a folder left by a killed run may have this very name, and
    // fs::copy would fail on its files.
    fs::remove_all(_dir);
    fs::copy(PITFRAY_SOURCE_DIR "/content", _dir, fs::copy_options::recursive);
  }
  ~ContentCopy() { fs::remove_all(_dir); }
  void Edit(const std::string& file, const std::function<void(JsonValue&)>& change) {
    const fs::path path = _dir / file;
    JsonValue j = Testing::ReadJsonFile(path);
    change(j);
    Testing::WriteJsonFile(path, j);
  }
  std::string dir() const { return _dir.string(); }

 private:
  fs::path _dir;
};

TEST(PlayerContentTest, TheShippedContentLoads) {
  const Content c = LoadContent(PITFRAY_SOURCE_DIR "/content");
  EXPECT_GE(c.player.weapons.count, 1);
  EXPECT_GT(c.player.joystick.maxRadius, c.player.joystick.deadZone);
  EXPECT_EQ(c.results.nextScene, "Menu");
  EXPECT_GT(c.results.replayCoinRate, 0.0f);
  EXPECT_NE(c.results.victory.coins.find("{0}"), std::string::npos);
  // Layout as designer data: the struct's defaults are the shipped values, for scenes built
  // without files.
  const PauseContent pauseDefaults;
  EXPECT_EQ(c.pause.resume.text, pauseDefaults.resume.text);
  EXPECT_EQ(c.pause.quit.box.position, pauseDefaults.quit.box.position);
  EXPECT_EQ(c.pause.title.fontSize, pauseDefaults.title.fontSize);
  const CameraContent cameraDefaults;
  EXPECT_EQ(c.level.camera.distance, cameraDefaults.distance);
  EXPECT_EQ(c.level.camera.pitch, cameraDefaults.pitch);
  EXPECT_EQ(c.player.player.shadowSize, PlayerSettings().shadowSize);
  EXPECT_EQ(c.traps.menu.layout.cardWidth, TrapMenuLayout().cardWidth);
  EXPECT_EQ(c.traps.menu.layout.replace.box.position, TrapMenuLayout().replace.box.position);
  EXPECT_EQ(c.level.hud.healthBar.size, HealthBarContent().size);
  const SettingsPanelContent settingsDefaults;
  EXPECT_EQ(c.settingsPanel.panel.size, settingsDefaults.panel.size);
  EXPECT_EQ(c.settingsPanel.effects.slider.position, settingsDefaults.effects.slider.position);
  EXPECT_EQ(c.settingsPanel.handleSize, settingsDefaults.handleSize);
  EXPECT_EQ(c.settingsPanel.back.box.position, settingsDefaults.back.box.position);
  EXPECT_EQ(c.pause.settings.text, PauseContent().settings.text);
  EXPECT_EQ(c.level.enemies.at("Minotaur").deathSound, "enemy_death_minotaur");
}

// The path is spelled out, not derived from the pointer, so the test also checks how the loader
// names a field.
struct Fault {
  const char* file;
  const char* pointer;             // JSON pointer of the field changed: "/player/health"
  std::optional<JsonValue> value;  // none: the field is removed
  const char* path;                // as the error names it
  const char* reason;              // part of the reason
};
// The cases have no names of their own and gtest only numbers them, so this text, such as
// player.json /player/health = 0, tells which row failed.
void PrintTo(const Fault& f, std::ostream* os) {
  *os << f.file << " " << f.pointer << " = " << (f.value ? Engine::Json::Write(*f.value) : "(removed)");
}
class PlayerContentFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(PlayerContentFaultTest, ContentThatCannotWorkIsRejectedNamingFileFieldAndReason) {
  const Fault& f = GetParam();
  ContentCopy copy;
  copy.Edit(f.file, [&](JsonValue& j) {
    // Skips the leading slash, which would otherwise give an empty first name. /player/health
    // splits into player and health. Each part is taken as a member name, so a row cannot use the
    // escapes of the JSON pointer standard or step into an array by index.
    std::stringstream pointer(f.pointer + 1);
    std::vector<std::string> names;
    for (std::string name; std::getline(pointer, name, '/');) names.push_back(name);
    // Walks to the object that holds the last name and stops there, because setting and removing
    // both act on the parent. For /healthBar/size the loop takes one step; for /back, with a
    // single name, it takes none and the parent is the document itself.
    JsonValue* parent = &j;
    for (size_t i = 0; i + 1 < names.size(); ++i) parent = &(*parent)[names[i]];
    // An empty optional means removal, which is not the same as setting the field to a JSON null.
    if (f.value)
      (*parent)[names.back()] = *f.value;
    else
      parent->Erase(names.back());
  });
  try {
    LoadContent(copy.dir());
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file, std::string("content/") + f.file);
    EXPECT_EQ(e.path, f.path);
    EXPECT_NE(e.reason.find(f.reason), std::string::npos) << e.what();
  }
}

// Gives the empty optional a name, so that a row reads as a removal.
const std::optional<JsonValue> kRemoved;

// Some rows rest on shipped neighbours: a maxRadius of 4 is refused for its relation to deadZone,
// so the shipped deadZone must not be smaller than 4. The two rows for /player/health try
// different checks: 0 falls below the allowed 1, while the removed field must be reported as
// missing and not filled with a default.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlayerContentFaultTest,
    ::testing::Values(
        Fault{"player.json", "/player/moveSpeed", 0, "player.moveSpeed", "greater than 0"},
        Fault{"player.json", "/player/health", kRemoved, "player.health", "missing"},
        Fault{"player.json", "/player/health", 0, "player.health", "between 1 and"},
        Fault{"player.json", "/player/healthThreshold", 1.5, "player.healthThreshold", "between 0 and 1"},
        Fault{"player.json", "/player/startPosition", JsonValue::MakeArray({0, 1}), "player.startPosition",
              "3 numbers"},
        Fault{"player.json", "/weapons/count", 0, "weapons.count", "between 1 and 12"},
        Fault{"player.json", "/weapons/flightDuration", -1, "weapons.flightDuration", "greater than 0"},
        Fault{"player.json", "/weapons/knockbackRecoveryTime", 0, "weapons.knockbackRecoveryTime",
              "greater than 0"},
        Fault{"player.json", "/weapons/destroyDistance", 0.1, "weapons.destroyDistance", "for ever"},
        Fault{"player.json", "/weapons/enemyTag", "", "weapons.enemyTag", "must not be empty"},
        Fault{"player.json", "/weapons/damage", "ten", "weapons.damage", "expected an integer"},
        Fault{"player.json", "/joystick/deadZone", 0, "joystick.deadZone", "greater than 0"},
        Fault{"player.json", "/joystick/maxRadius", 4, "joystick.maxRadius", "greater than deadZone"},
        Fault{"results.json", "/victory/coins", "Coins!", "victory.coins", "{0}"},
        Fault{"results.json", "/defeat/color", JsonValue::MakeArray({1, 0, 0}), "defeat.color",
              "[r, g, b, a]"},
        Fault{"results.json", "/nextScene", "Game", "nextScene", "\"Main\""},
        Fault{"player.json", "/player/shadowSize", 0, "player.shadowSize", "greater than 0"},
        Fault{"results.json", "/layout/title/fontSize", 0, "layout.title.fontSize", "greater than 0"},
        Fault{"results.json", "/layout/continue/size", JsonValue::MakeArray({560, -1}),
              "layout.continue.size", "not be negative"},
        Fault{"pause.json", "/resume/text", "", "resume.text", "must not be empty"},
        Fault{"pause.json", "/quit/color", kRemoved, "quit.color", "missing"},
        Fault{"pause.json", "/title/anchor", JsonValue::MakeArray({2, 0}), "title.anchor", "between 0 and 1"},
        Fault{"pause.json", "/settings/text", "", "settings.text", "must not be empty"},
        Fault{"settingspanel.json", "/music/slider/size", JsonValue::MakeArray({0, 56}), "music.slider.size",
              "needs a width"},
        Fault{"settingspanel.json", "/slider/handleSize", JsonValue::MakeArray({70, 0}), "slider.handleSize",
              "greater than 0"},
        Fault{"settingspanel.json", "/back", kRemoved, "back", "missing"},
        Fault{"settingspanel.json", "/effects/knob", JsonValue::MakeObject(), "effects.knob", ""},
        Fault{"levels.json", "/camera/pitch", 120, "camera.pitch", "between -90 and 90"},
        Fault{"hud.json", "/healthBar/size", JsonValue::MakeArray({0, 16}), "healthBar.size",
              "greater than 0"},
        Fault{"hud.json", "/banners/size", kRemoved, "banners.size", "missing"},
        Fault{"traps.json", "/menu/layout/selection/card/width", 0, "menu.layout.selection.card.width",
              "greater than 0"},
        Fault{"traps.json", "/menu/layout/replacement/cancel", kRemoved, "menu.layout.replacement.cancel",
              "missing"}));

}  // namespace
}  // namespace Pitfray
