// The debug options of the main level, used as a tester uses them: F1, then clicks on the panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/content/Content.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/Scenes.h"
#include "game/combat/DamageSystem.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/Player.h"
#include "game/debug/GameDebugOptions.h"
#include "game/debug/GameDebugShapes.h"
#include "game/level/EnemySpawnPositionSystem.h"
#include "game/level/GameOverSystem.h"
#include "game/level/SaveGameSystem.h"
#include "platform/debug/DebugDrawModule.h"
#include "platform/debug/DebugOptions.h"
#include "platform/debug/DebugOptionsPanel.h"
#include "platform/debug/DebugShapes.h"
#include "platform/debug/FrameTimeGraph.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/vars/Assets.h"

namespace Pitfray::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::Vector2;
using Engine::Vector3;
using Kind = Engine::DebugDrawModule::Kind;
using O = GameDebugOptions;

// The content and the save folder are shared by the whole suite, while each test gets a fresh
// world. The registry of variables is not emptied between tests by this fixture, so the tests on
// coins and level index read the value first and compare with that.
class DebugOptionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Engine::Debug::SetQuiet(true);
    saveDir = fs::temp_directory_path() / ("pitfray-debug-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, so no old save is
    // read.
    fs::remove_all(saveDir);
    fs::create_directories(saveDir);
    // Set before any scene is loaded, so that files kept under the persistent data path land in
    // the temporary folder and not among a player's own.
    Engine::Application::SetPersistentDataPath(saveDir.string());
    // Loaded once because it is the same for each test; the suite owns it and deletes it at the
    // end.
    content = new Content(LoadContent(PITFRAY_SOURCE_DIR "/content"));
  }
  static void TearDownTestSuite() {
    Engine::Assets::Instance().Clear();
    delete content;
    fs::remove_all(saveDir);
    Engine::Debug::SetQuiet(false);
  }
  // Brings the main level up to the point where the player exists, plus one frame. A failed ASSERT
  // in here leaves only this helper, so the test itself would go on.
  void Load(bool debugOptions = true) {
    SceneOptions options;
    options.debugOptions = debugOptions;
    RegisterScenes(tw.world(), *content, options);
    tw->LoadScene("Main");
    ASSERT_TRUE(tw.RunUntil([&] { return Find<Player>() != nullptr; }, 1.0));
    tw.Step();
  }
  // Gives the first object of the type in the current world, or null if there is none, which the
  // tests use to see that something is absent.
  template <class T>
  T* Find() {
    return tw->FindFirstObjectByType<T>();
  }
  Engine::Variable<int>& Int(const char* name) { return Engine::Assets::Instance().Variable<int>(name); }
  Engine::Variable<bool>& Bool(const char* name) { return Engine::Assets::Instance().Variable<bool>(name); }

  // The key is held for one frame and released for another, so that a second call counts as a new
  // press and closes the panel again.
  void PressF1() {
    tw.KeyDown(Engine::KeyCode::F1);
    tw.Step();
    tw.KeyUp(Engine::KeyCode::F1);
    tw.Step();
  }
  // A press and a release over the option's button.
  void Click(const char* option, int choice = -1) {
    // A choice of -1 asks for the button of an option that has just one; the time scale has
    // several and is clicked by index.
    Engine::Button* button = panel()->ButtonOf(option, choice);
    ASSERT_NE(button, nullptr) << option;
    Vector3 c[4];
    Engine::RectTransform::Of(button->gameObject()).GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the button: (100,
    // 200) and (300, 240) give (200, 220).
    tw.PointerDown({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    // Press and release each get a frame, since both in the same frame could hide the press from
    // the UI.
    tw.Step();
    tw.PointerUp();
    tw.Step();
  }
  Engine::DebugOptionsPanel* panel() { return Find<Engine::DebugOptionsPanel>(); }
  const std::vector<Engine::DebugDrawModule::Shape>& Shapes() {
    return tw->GetModule<Engine::DebugDrawModule>().shapes();
  }
  // Compares x, z and radius within a thousandth and leaves out y, so the height at which a circle
  // is drawn does not matter.
  bool HasCircle(Engine::Color color, Vector3 at, float radius) {
    return std::any_of(Shapes().begin(), Shapes().end(), [&](const auto& s) {
      return s.kind == Kind::Circle && s.color == color && std::abs(s.a.x - at.x) < 1e-3f &&
             std::abs(s.a.z - at.z) < 1e-3f && std::abs(s.radius - radius) < 1e-3f;
    });
  }

  static inline fs::path saveDir;
  static inline Content* content = nullptr;
  TestWorld tw;
};

// Without the debug options neither the panel nor the options object exists, so F1 has nothing to
// open and the list of options stays empty.
TEST_F(DebugOptionsTest, APlainStartHasNone) {
  Load(false);
  PressF1();
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(Find<GameDebugOptions>(), nullptr);
  EXPECT_TRUE(tw->GetModule<Engine::DebugOptions>().options().empty());
}

TEST_F(DebugOptionsTest, F1ListsEveryOptionAndMarksThoseThatChangeTheSave) {
  Load();
  EXPECT_FALSE(panel()->isOpen());
  PressF1();
  ASSERT_TRUE(panel()->isOpen());
  for (const char* name :
       {O::SHOW_DEBUG_SHAPES, O::FRAME_TIME_GRAPH, O::ENEMY_AND_OBJECT_COUNTS, O::INVINCIBLE_PLAYER,
        O::ADD_COINS, O::SKIP_TO_NEXT_WAVE, O::WIN_LEVEL, O::LOSE_LEVEL}) {
    const std::string row = panel()->RowText(name);
    ASSERT_FALSE(row.empty()) << name;
    const bool cheat = name == O::ADD_COINS || name == O::WIN_LEVEL || name == O::LOSE_LEVEL;
    // One comparison checks both directions: the three options that change the save must carry the
    // warning, and the others must not.
    EXPECT_EQ(row.find(Engine::DebugOptionsPanel::SAVE_WARNING) != std::string::npos, cheat) << row;
  }
  // The time scale is looked up by its buttons and not in the list above, because it has one for
  // each of its four choices.
  for (int i = 0; i < 4; ++i) EXPECT_NE(panel()->ButtonOf(O::TIME_SCALE, i), nullptr);
  PressF1();
  EXPECT_FALSE(panel()->isOpen());
}

TEST_F(DebugOptionsTest, ShowDebugShapesDrawsCollidersRangesAndSpawnPositions) {
  Load();
  PressF1();
  Click(O::SHOW_DEBUG_SHAPES);
  ASSERT_TRUE(Engine::DebugShapes::Visible());
  // The attack range is drawn around an enemy, so a wave has to be started before there is one to
  // check.
  Click(O::SKIP_TO_NEXT_WAVE);
  ASSERT_TRUE(tw.RunUntil([&] { return Find<Enemy>() != nullptr; }, 10.0));
  tw.Step(2);
  Player* player = Find<Player>();
  const Vector3 me = player->transform().position();
  EXPECT_TRUE(std::any_of(Shapes().begin(), Shapes().end(), [&](const auto& s) {
    // Both positions are flattened to y = 0, so only the distance on the ground counts.
    return s.kind == Kind::Circle && s.color == Engine::DebugShapes::kColliderColor &&
           Vector3::Distance({s.a.x, 0, s.a.z}, {me.x, 0, me.z}) < 0.05f;
  })) << "the player's collider";
  EXPECT_TRUE(std::any_of(Shapes().begin(), Shapes().end(), [](const auto& s) {
    return s.color == Engine::DebugShapes::kTriggerColor;
  })) << "the build points' trigger volumes";
  Enemy* enemy = Find<Enemy>();
  EXPECT_TRUE(HasCircle(GameDebugShapes::kAttackStartColor, enemy->WorldPos(), enemy->attackStartRange));
  const auto* spawns = Find<EnemySpawnPositionSystem>()->spawnLocations;
  ASSERT_NE(spawns, nullptr);
  // The radius is repeated here as a number and has to follow the one used for drawing.
  for (const Vector3& p : *spawns) EXPECT_TRUE(HasCircle(GameDebugShapes::kSpawnColor, p, 0.7f));
  // Off again: the next frame draws none of it.
  Click(O::SHOW_DEBUG_SHAPES);
  // The switch takes effect with the click, but the list of shapes is checked only after one more
  // frame has been drawn without them.
  EXPECT_FALSE(Engine::DebugShapes::Visible());
  tw.Step();
  EXPECT_TRUE(std::none_of(Shapes().begin(), Shapes().end(),
                           [](const auto& s) { return s.color == GameDebugShapes::kSpawnColor; }));
}

TEST_F(DebugOptionsTest, CoinsSkipsAndAWinGoThroughTheLevel) {
  Load();
  PressF1();
  // Must exist before the click, as it is there to hold the lines written from here on.
  Engine::Debug::Capture capture;
  const int coins = Int(LevelAssets::COIN_GAIN_THIS_RUN).Value();
  Click(O::ADD_COINS);
  EXPECT_EQ(Int(LevelAssets::COIN_GAIN_THIS_RUN).Value(), coins + 1000);
  EXPECT_NE(std::find(capture.written().begin(), capture.written().end(),
                      "DebugOptions: The debug option \"Add 1000 coins\" changes the save"),
            capture.written().end());

  // Between waves, and before the traps are built: the wave starts.
  ASSERT_FALSE(Bool(LevelAssets::WAVE_STARTED).Value());
  Click(O::SKIP_TO_NEXT_WAVE);
  EXPECT_TRUE(Bool(LevelAssets::WAVE_STARTED).Value());
  // Waits for an enemy so that the next skip has something to kill; otherwise the check on the
  // kill count below could fail.
  ASSERT_TRUE(tw.RunUntil([&] { return Find<Enemy>() != nullptr; }, 10.0));
  // In a wave: its enemies die and it ends.
  Click(O::SKIP_TO_NEXT_WAVE);
  ASSERT_TRUE(tw.RunUntil([&] { return !Bool(LevelAssets::WAVE_STARTED).Value(); }, 2.0));
  // The first skip only started wave 0 and the second ended it, so two clicks move the index by
  // one.
  EXPECT_EQ(Int(LevelAssets::CURRENT_WAVE_INDEX).Value(), 1);
  EXPECT_GT(Int(LevelAssets::ENEMY_KILLED).Value(), 0);

  std::vector<LevelEndData> ends;
  // The listener refers to the vector above it, so the vector is declared first and outlives the
  // handle.
  auto watch = Engine::Assets::Instance()
                   .EventOf<LevelEndData>(LevelAssets::LEVEL_END)
                   .AddListener([&](const LevelEndData& d) { ends.push_back(d); });
  // Read before the win, so that the check holds whichever level the save starts at.
  const int level = Int(SaveGameSystem::LEVEL_INDEX).Value();
  Click(O::WIN_LEVEL);
  tw.Step(5);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].won);
  EXPECT_TRUE(Find<GameOverSystem>()->gameIsOver());
  EXPECT_EQ(Int(SaveGameSystem::LEVEL_INDEX).Value(), level + 1);
  // The second click must add neither another end event nor a second step of the level index; the
  // event count shows the first of these.
  Click(O::WIN_LEVEL);
  tw.Step(5);
  EXPECT_EQ(ends.size(), 1u) << "a level is won once";
}

TEST_F(DebugOptionsTest, LoseTheLevelIsThePlayersDeath) {
  Load();
  PressF1();
  std::vector<LevelEndData> ends;
  auto watch = Engine::Assets::Instance()
                   .EventOf<LevelEndData>(LevelAssets::LEVEL_END)
                   .AddListener([&](const LevelEndData& d) { ends.push_back(d); });
  // The loss is reached through the player's death, so both the dead player and a level end that
  // is not won are expected.
  Click(O::LOSE_LEVEL);
  tw.Step(2);
  EXPECT_TRUE(Find<Player>()->isDead());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ends[0].won);
}

TEST_F(DebugOptionsTest, InvincibilityTimeScaleFrameTimesAndCounts) {
  Load();
  PressF1();
  Player* player = Find<Player>();
  const Engine::Ref<HealthComponent> health(player->healthComponent);
  const DamageSystem& damage = LevelAssets(Engine::Assets::Instance()).damageSystem;
  Click(O::INVINCIBLE_PLAYER);
  EXPECT_NE(panel()->RowText(O::INVINCIBLE_PLAYER).find("ON"), std::string::npos);
  const int full = health->value;
  tw.Step(60);
  // ApplyDamage tells whether the hit counted. With invincibility on it returns false and the
  // health stays; with it off the same hit of 10 returns true and takes exactly 10.
  EXPECT_FALSE(damage.ApplyDamage(10, health));
  EXPECT_EQ(health->value, full);
  Click(O::INVINCIBLE_PLAYER);
  tw.Step(60);
  EXPECT_TRUE(damage.ApplyDamage(10, health));
  EXPECT_EQ(health->value, full - 10);

  // The choices run from slow to fast: index 0 is half speed, 1 is normal and 2 is double. Normal
  // comes last because the scale is global and the steps that follow should run at it.
  Click(O::TIME_SCALE, 2);
  EXPECT_EQ(Engine::Time::timeScale(), 2.0f);
  Click(O::TIME_SCALE, 0);
  EXPECT_EQ(Engine::Time::timeScale(), 0.5f);
  Click(O::TIME_SCALE, 1);
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

  Click(O::FRAME_TIME_GRAPH);
  tw.Step(5);
  EXPECT_TRUE(Engine::FrameTimeGraph::Visible());
  EXPECT_GT(tw->GetModule<Engine::FrameTimeGraph>().sampleCount(), 0);

  Click(O::ENEMY_AND_OBJECT_COUNTS);
  // No wave has been started, so the count of enemies is 0. The object count is read with no frame
  // in between, since the text must match it exactly.
  EXPECT_TRUE(std::any_of(Shapes().begin(), Shapes().end(), [&](const auto& s) {
    return s.kind == Kind::ScreenText && s.text == "Enemies 0   Objects " + std::to_string(tw->objectCount());
  }));
}

}  // namespace
}  // namespace Pitfray::Testing
