/*
 * Checks that the shipped menu loads and that a menu the game cannot work with is refused. Each
 * fault starts from the shipped menu.json, changes one value and writes the result alone into a
 * temporary folder; the text of the ContentError must then begin with file, field and reason.
 */
#include "app/content/MenuContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "JsonFile.h"
#include "platform/content/ContentDocument.h"
#include "ShippedContentDir.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::ContentError;
using Engine::JsonValue;

TEST(MenuContentTest, TheShippedMenuLoadsWithALabelForEveryNumberTheTrapsList) {
  const MenuContent c = LoadMenuContent(kContent);
  EXPECT_EQ(c.gameScene, "Main");
  EXPECT_EQ(c.playLevel.text, "Level {0}");
  for (const char* stat :
       {"damage", "knockback", "burnDamage", "burstTime", "breakTime", "blastRadius", "respawnTime"})
    EXPECT_FALSE(c.upgradeScreen.stats.at(stat).label.empty()) << stat;
}

struct Fault {
  const char* name;
  std::function<void(JsonValue& menu)> change;
  const char* expected;
};
// gtest finds this by its argument type, so a failure shows the case's name, not the raw bytes of
// the struct.
void PrintTo(const Fault& f, std::ostream* os) {
  *os << f.name;
}

class MenuContentFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(MenuContentFaultTest, AMenuThatCannotWorkIsRejectedWithFileFieldAndReason) {
  const fs::path dir = fs::temp_directory_path() /
                       ("pitfray-menu-content-" + std::to_string(::getpid()) + "-" + GetParam().name);
  fs::create_directories(dir);
  JsonValue menu = ReadJsonFile(kContent + "/menu.json");
  GetParam().change(menu);
  WriteJsonFile(dir / "menu.json", menu);
  // Stays as it is when the menu is accepted, so the failure message says so.
  std::string error = "(loaded)";
  try {
    LoadMenuContent(dir.string());
  } catch (const ContentError& e) {
    error = e.what();
  }
  fs::remove_all(dir);
  // rfind with position 0 can match only at the start, so this is a starts-with test; the message
  // may go on after the expected part.
  EXPECT_EQ(error.rfind(GetParam().expected, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MenuContentFaultTest,
    ::testing::Values(
        Fault{"ANumberWithoutItsLabel",
              [](JsonValue& m) { m["upgradeScreen"]["stats"].Erase("blastRadius"); },
              "content/menu.json: upgradeScreen.stats: no entry for the number \"blastRadius\""},
        Fault{"APlayButtonThatCannotNameTheLevel",
              [](JsonValue& m) { m["playLevel"]["text"] = "Next level"; },
              "content/menu.json: playLevel.text: must hold \"{0}\""},
        Fault{"AnotherGameScene", [](JsonValue& m) { m["gameScene"] = "Tutorial"; },
              "content/menu.json: gameScene: must be \"Main\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Pitfray::Testing
