/*
 * Checks the texts the player reads: that the shipped ones load and match defaults of
 * StringsContent, that a bad one is refused by its path, and that the fonts can draw them. The
 * fault cases copy the whole content folder, change strings.json and load everything, since one
 * check compares it with traps.json. For the fonts, Strings gathers the strings of a file,
 * CodePoints splits each into characters, and each character is looked up in three faces.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "JsonFile.h"
#include "app/content/Content.h"
#include "app/content/StringsContent.h"
#include "platform/content/ContentError.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextureAtlas.h"
#include "ShippedContentDir.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::ContentError;
using Engine::JsonValue;

TEST(StringsContentTest, TheShippedStringsLoadWithALineForEveryCard) {
  const Content c = LoadContent(kContent);
  for (const TrapCardContent& card : c.traps.cards)
    EXPECT_FALSE(c.strings.CardDescription(card.id).empty()) << ToText(card.id);
  // The struct's defaults are the shipped texts, for scenes built without files.
  const StringsContent defaults;
  EXPECT_EQ(c.strings.buildTraps, defaults.buildTraps);
  EXPECT_EQ(c.strings.cardDescriptions, defaults.cardDescriptions);
  EXPECT_EQ(c.strings.quitQuestion, defaults.quitQuestion);
  EXPECT_EQ(FormatCount(c.strings.buildTraps, 2), "Build 2 traps to start");
  // A placeholder may stand more than once: both {0} take the first number, 2, and {1} takes the
  // second.
  EXPECT_EQ(FormatCount("{0} of {1}, {0}", 2, 3), "2 of 3, 2");
}

struct Fault {
  const char* name;
  std::function<void(JsonValue&)> edit;
  const char* error;
};
class StringsFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(StringsFaultTest, ABadStringIsNamedWithItsPath) {
  const fs::path dir =
      fs::temp_directory_path() / ("pitfray-strings-" + std::to_string(::getpid()) + "-" + GetParam().name);
  fs::remove_all(dir);
  fs::copy(kContent, dir, fs::copy_options::recursive);
  JsonValue strings = ReadJsonFile(dir / "strings.json");
  GetParam().edit(strings);
  WriteJsonFile(dir / "strings.json", strings);
  // Stays empty when the load succeeds, which then fails the comparison below.
  std::string error;
  try {
    LoadContent(dir.string());
  } catch (const ContentError& e) {
    error = e.what();
  }
  fs::remove_all(dir);
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StringsFaultTest,
    ::testing::Values(
        Fault{"NoPlaceholder", [](JsonValue& s) { s["hud"]["buildTraps"] = "Build traps"; },
              "content/strings.json: hud.buildTraps: must hold {0}, where the number goes"},
        Fault{"Empty", [](JsonValue& s) { s["pause"]["quitYes"] = ""; },
              "content/strings.json: pause.quitYes: must not be empty"},
        Fault{"UnknownKind", [](JsonValue& s) { s["cards"]["Catapult"] = "Throws rocks"; },
              "content/strings.json: cards.Catapult: not a trap kind (Spinner, FirePit or ExplodingBarrel)"},
        Fault{"MissingCardLine", [](JsonValue& s) { s["cards"].Erase("FirePit"); },
              "content/strings.json: cards: no line for the card FirePit of content/traps.json"},
        Fault{"UnknownField", [](JsonValue& s) { s["results"]["score"] = "Score {0}"; },
              "content/strings.json: results.score: unknown field"},
        Fault{"MissingSettingsText", [](JsonValue& s) { s["settings"].Erase("music"); },
              "content/strings.json: settings.music: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every code point of a UTF-8 text.
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The first byte gives the length of the sequence: below 0x80 it stands alone, otherwise one,
    // two or three more bytes follow. The text must be valid UTF-8; stray or wrong bytes are not
    // detected.
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // Keeps the data bits of the first byte: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // bytes more. For the bytes C3 A9 that leaves 3, and the next line makes (3 << 6) | 0x29 =
    // 0xE9, an e with an acute accent.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    // The bound on i + k keeps a text cut off within a sequence from being read past its end.
    for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

// Walks nested arrays and objects and adds the string values it finds; member names are left out,
// as are numbers.
void Strings(const JsonValue& value, std::vector<std::string>& out) {
  if (value.IsString()) out.push_back(value.GetString());
  if (value.IsArray())
    for (const JsonValue& item : value.items()) Strings(item, out);
  if (value.IsObject())
    for (const auto& [name, member] : value.members()) Strings(member, out);
}

// What the player reads must be drawn with its own letters, in the regular and the bold face, and
// in the display face that titles and banners take.
TEST(StringsContentTest, TheFontsCoverEveryTextTheContentShows) {
  Engine::TextureAtlas atlas{256, 256};
  Engine::FontLibrary fonts{atlas};
  const Engine::FontFamily& family = fonts.Family("");
  // The three faces are used through their pointers below, so a font that is not installed stops
  // the test here.
  ASSERT_NE(family.regular, nullptr) << "DejaVu Sans (fonts-dejavu-core) is needed";
  ASSERT_NE(family.bold, nullptr);
  const Engine::FontFamily& display = fonts.Family("Display");
  ASSERT_NE(display.regular, nullptr) << "Lato (fonts-lato) is needed";
  for (const char* file :
       {"strings.json", "hud.json", "results.json", "pause.json", "menu.json", "traps.json", "levels.json",
        "boot.json", "tutorial.json", "settings/consent.json"}) {
    std::vector<std::string> texts;
    Strings(ReadJsonFile(fs::path(kContent) / file), texts);
    // Guards against a file that yields no strings and would pass without a single glyph being
    // looked up.
    ASSERT_FALSE(texts.empty()) << file;
    for (const std::string& text : texts)
      for (uint32_t cp : CodePoints(text)) {
        EXPECT_TRUE(family.regular->HasGlyph(cp)) << file << ": \"" << text << "\" U+" << std::hex << cp;
        EXPECT_TRUE(family.bold->HasGlyph(cp)) << file << ": \"" << text << "\" U+" << std::hex << cp;
        EXPECT_TRUE(display.regular->HasGlyph(cp)) << file << ": \"" << text << "\" U+" << std::hex << cp;
      }
  }
}

}  // namespace
}  // namespace Pitfray::Testing
