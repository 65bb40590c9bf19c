#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/content/Content.h"
#include "app/content/ContentReader.h"
#include "app/content/SpritesContent.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kContent = std::string(PITFRAY_SOURCE_DIR) + "/content";

// A copy of the whole content folder, changed by the test, loaded as the game loads it.
class SpritesContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pitfray-sprites-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::copy(kContent, dir, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }

  json Read(const std::string& file) const {
    std::ifstream in(dir / file);
    return json::parse(in);
  }
  void Write(const std::string& file, const json& j) const { std::ofstream(dir / file) << j.dump(); }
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
    ASSERT_NE(set.Find(name), nullptr) << name;
    EXPECT_EQ(set.Find(name), set.Find(target)) << name;
  }
}

TEST_F(SpritesContentTest, UnknownSpritesStopTheLoad) {
  struct Fault {
    std::function<void(json& sprites, json& traps)> change;
    std::string expected;
  };
  const Fault faults[] = {
      {[](json& s, json&) { s["sprites"]["blast_ring"] = "Hexagon"; },
       "content/sprites.json: sprites.blast_ring: no built-in sprite named 'Hexagon'"},
      {[](json& s, json&) { s["sprites"]["blast_ring"] = 3; },
       "content/sprites.json: sprites.blast_ring: expected the name of a built-in sprite"},
      {[](json& s, json&) { s = json::object(); }, "content/sprites.json: sprites: missing"},
      {[](json&, json& t) { t["cards"][1]["trapSprite"] = "trap_lava"; },
       "content/traps.json: cards[1].trapSprite: no sprite named 'trap_lava' in content/sprites.json"},
      {[](json& s, json&) { s["sprites"].erase("blast_ring"); },
       "content/traps.json: look.blastSprite: no sprite named 'blast_ring' in content/sprites.json"},
  };
  const json sprites = Read("sprites.json"), traps = Read("traps.json");
  for (const Fault& f : faults) {
    json s = sprites, t = traps;
    f.change(s, t);
    Write("sprites.json", s);
    Write("traps.json", t);
    EXPECT_EQ(Load(), f.expected);
  }
  Write("sprites.json", sprites);
  Write("traps.json", traps);
  json effects = Read("effects.json");
  effects["effects"]["CoinSparkle"]["particles"]["sprite"] = "glitter";
  Write("effects.json", effects);
  EXPECT_EQ(Load(),
            "content/effects.json: effects.CoinSparkle.particles.sprite: no sprite named 'glitter' in "
            "content/sprites.json");
}

}  // namespace
}  // namespace Pitfray::Testing
