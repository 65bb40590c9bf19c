/*
 * Checks that sprite names resolve across the content files. The fixture gives each test its own
 * copy of the content folder, and Load turns a load of that copy into a text: the ContentError's
 * message, or "(loaded)". One test looks the shipped aliases up in a SpriteSet; the other writes
 * spoilt files over the copy and compares the full message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "JsonFile.h"
#include "app/content/Content.h"
#include "app/content/SpritesContent.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"
#include "ShippedContentDir.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::ContentError;
using Engine::JsonValue;

// A copy of the whole content folder, changed by the test, loaded as the game loads it.
class SpritesContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the folder apart from those of other runs and tests.
    dir = fs::temp_directory_path() / ("pitfray-sprites-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::copy(kContent, dir, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }

  JsonValue Read(const std::string& file) const { return ReadJsonFile(dir / file); }
  void Write(const std::string& file, const JsonValue& j) const { WriteJsonFile(dir / file, j); }
  std::string Load() const {
    try {
      LoadContent(dir.string());
    } catch (const ContentError& e) {
      return e.what();
    }
    return "(loaded)";
  }

  fs::path dir;
};

TEST_F(SpritesContentTest, EveryShippedSpriteNameDrawsABuiltInSprite) {
  const SpritesContent sprites = LoadSpritesContent(kContent);
  ASSERT_FALSE(sprites.aliases.empty());
  EXPECT_EQ(Load(), "(loaded)");
  Engine::TextureAtlas atlas{1024, 1024};
  Engine::SpriteSet set{atlas};
  for (const auto& [name, target] : sprites.aliases) {
    // Must come first: two unknown names would both give a null pointer and compare as equal
    // below.
    ASSERT_NE(set.Find(name), nullptr) << name;
    EXPECT_EQ(set.Find(name), set.Find(target)) << name;
  }
}

TEST_F(SpritesContentTest, UnknownSpritesStopTheLoad) {
  struct Fault {
    // Each change gets both documents, because a fault may lie in a card that names a sprite or in
    // the list that lacks it.
    std::function<void(JsonValue& sprites, JsonValue& traps)> change;
    std::string expected;
  };
  const Fault faults[] = {
      {[](JsonValue& s, JsonValue&) { s["sprites"]["blast_ring"] = "Hexagon"; },
       "content/sprites.json: sprites.blast_ring: no built-in sprite named 'Hexagon'"},
      {[](JsonValue& s, JsonValue&) { s["sprites"]["blast_ring"] = 3; },
       "content/sprites.json: sprites.blast_ring: expected the name of a built-in sprite"},
      {[](JsonValue& s, JsonValue&) { s = JsonValue::MakeObject(); },
       "content/sprites.json: sprites: missing"},
      {[](JsonValue&, JsonValue& t) { t["cards"][1]["trapSprite"] = "trap_lava"; },
       "content/traps.json: cards[1].trapSprite: no sprite named 'trap_lava' in content/sprites.json"},
      {[](JsonValue& s, JsonValue&) { s["sprites"].Erase("blast_ring"); },
       "content/traps.json: look.blastSprite: no sprite named 'blast_ring' in content/sprites.json"},
  };
  const JsonValue sprites = Read("sprites.json"), traps = Read("traps.json");
  for (const Fault& f : faults) {
    // Fresh copies each round, and both files written each time, so the fault of the round before
    // is gone from memory and from disk.
    JsonValue s = sprites, t = traps;
    f.change(s, t);
    Write("sprites.json", s);
    Write("traps.json", t);
    EXPECT_EQ(Load(), f.expected);
  }
  // The last fault left sprites.json without blast_ring; unless the file is put back, that error
  // could show up in place of the one about glitter.
  Write("sprites.json", sprites);
  Write("traps.json", traps);
  JsonValue effects = Read("effects.json");
  effects["effects"]["CoinSparkle"]["particles"]["sprite"] = "glitter";
  Write("effects.json", effects);
  EXPECT_EQ(Load(),
            "content/effects.json: effects.CoinSparkle.particles.sprite: no sprite named 'glitter' in "
            "content/sprites.json");
}

}  // namespace
}  // namespace Pitfray::Testing
