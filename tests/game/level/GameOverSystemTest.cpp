/*
 * Drives a game over system through a small world: a victory or a player death goes in, and out
 * come a published result, a coin transfer, a level index step, a save and a result screen. The
 * fixture listens to the result event itself and raises the coin gain there, so the totals show
 * which steps come before the event and which after it. The shared variables can be read right
 * after an event is raised, since the ending runs inside that call. Later steps, the count-up on
 * the screen and the fade to the next scene, need frames to pass.
 */
#include "game/level/GameOverSystem.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "PersistenceTestSupport.h"
#include "TestWorld.h"
#include "framework/core/Core.h"
#include "game/level/GameOverScreen.h"
#include "game/presentation/IntTextDifferenceTweener.h"
#include "game/presentation/ScreenFadeSystem.h"
#include "game/presentation/ScreenFadeUI.h"
#include "game/shared/ITrapBuilding.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pitfray::Testing {
namespace {

// The level's trap building as game over sees it: the kinds standing, in build order.
class StandingTraps : public Engine::Component, public ITrapBuilding {
 public:
  std::vector<TrapId> ids;
  std::vector<TrapId> GetActiveTrapIds() const override { return ids; }
};

// The assets a level shares with the game over system; they outlive the world, as assets do.
struct GameOverAssets {
  Engine::GameEvent victory, death;
  LevelEndDataGameEvent gameOver;
  Engine::Variable<int> coinGain, total, levelIndex;
  ScreenFadeSystem fade;
};

// As a base class the assets are built before the fixture's members and destroyed after them, so
// the systems in the world can hold plain pointers to them until the world is gone.
class GameOverSystemTest : protected GameOverAssets, public ::testing::Test {
 protected:
  void SetUp() override {
    tw->RegisterScene("Next", [](Engine::Scene& scene) { scene.CreateObject("NextMarker"); });
    tw.Create("EventSystem").AddComponent<Engine::EventSystem>();
    canvas = &Engine::RectTransform::Of(tw.Create("Canvas"));
    canvas->gameObject().AddComponent<Engine::Canvas>();
    traps = &tw.Create("TrapBuilding").AddComponent<StandingTraps>();
    fade.fadeUI = Engine::Template<ScreenFadeUI>::Make("Fade", [](Engine::GameObject& root) {
      root.AddComponent<Engine::Canvas>();
      auto& overlay = root.world().CreateGameObject("Overlay", &root.transform());
      root.AddComponent<ScreenFadeUI>().overlay = &overlay.AddComponent<Engine::Image>();
    });
    system = &tw.Create("GameOver").AddComponent<GameOverSystem>();
    system->victoryTemplate = Screen("Victory");
    system->defeatTemplate = Screen("Defeat");
    system->fadeSystem = &fade;
    system->nextScene = "Next";
    system->gameOverEvent = &gameOver;
    system->canvas = canvas;
    system->playerDeathEvent = &death;
    system->victoryEvent = &victory;
    system->coinGain = &coinGain;
    system->playerTotalCoin = &total;
    system->levelIndex = &levelIndex;
    total.Initialize(120);
    coinGain.Initialize(30);
    levelIndex.Initialize(3);
    // The coin gatherer credits the coins still lying about when the level ends.
    gatherer = gameOver.AddListener([this](const LevelEndData& data) {
      // Takes down both values before adding anything, so the tests can tell what the system had
      // already changed when it raised the event.
      published.push_back(data);
      seenAtEnd.push_back({total.Value(), levelIndex.Value()});
      // Raises the gain from 30 to 35 during the event. The system has to read the gain after the
      // event returns for the total to become 120 + 35 = 155; an earlier read would give 150.
      coinGain.SetValue(coinGain.Value() + 5);
    });
    tw.Step();
  }

  Engine::Template<GameOverScreen> Screen(const std::string& name) {
    // The coin count is bound to the total and the coins gained, as the screens are authored.
    return Engine::Template<GameOverScreen>::Make(name, [this](Engine::GameObject& root) {
      Engine::RectTransform::Of(root).SetSizeDelta({1080, 1920});
      auto& screen = root.AddComponent<GameOverScreen>();
      auto& button = root.world().CreateGameObject("Continue", &root.transform());
      Engine::RectTransform::Of(button).SetSizeDelta({300, 120});
      button.AddComponent<Engine::Image>();
      screen.continueButton = &button.AddComponent<Engine::Button>();
      auto& label = root.world().CreateGameObject("Coins", &root.transform());
      label.AddComponent<Engine::Text>().text = "{0}";
      auto& tween = label.AddComponent<IntTextDifferenceTweener>();
      // The count has no start value of its own: it starts at the end value minus the difference,
      // so after the transfer it runs from 155 - 35 = 120 to 155.
      tween.endValue = &total;
      tween.difference = &coinGain;
      screen.coinGainTween = &tween;
    });
  }

  std::vector<std::string> ScreensShown() {
    std::vector<std::string> names;
    for (Engine::Transform* child : canvas->transform().children())
      names.push_back(child->gameObject().Name());
    return names;
  }
  GameOverScreen* Shown() {
    std::vector<GameOverScreen*> screens;
    tw->FindObjectsByType(screens);
    return screens.empty() ? nullptr : screens.back();
  }

  TestWorld tw;
  Engine::RectTransform* canvas = nullptr;
  StandingTraps* traps = nullptr;
  GameOverSystem* system = nullptr;
  std::vector<LevelEndData> published;
  struct Seen {
    int total, levelIndex;
  };
  std::vector<Seen> seenAtEnd;
  Engine::Subscription gatherer;
};

TEST_F(GameOverSystemTest, VictoryPublishesTheResultThenAddsEveryCoinAndAdvancesTheLevel) {
  victory.Raise();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_TRUE(published[0].won);
  EXPECT_TRUE(published[0].builtTraps.empty()) << "no trap was built";
  EXPECT_EQ(seenAtEnd[0].total, 120) << "the level-end listeners run before the transfer";
  EXPECT_EQ(seenAtEnd[0].levelIndex, 3) << "and before the level index moves on";
  EXPECT_EQ(total.Value(), 155) << "120 + 30 collected + 5 still lying about";
  EXPECT_EQ(coinGain.Value(), 35) << "the level's own count is not cleared here";
  EXPECT_EQ(levelIndex.Value(), 4);
  EXPECT_EQ(ScreensShown(), std::vector<std::string>{"Victory"});
}

TEST_F(GameOverSystemTest, ATotalNearTheMaximumStaysThere) {
  total.SetValue(INT_MAX - 10);
  victory.Raise();
  EXPECT_EQ(total.Value(), INT_MAX) << "35 more coins than fit: held at the maximum";
}

TEST_F(GameOverSystemTest, TheLevelsEndCheckpointsTheStore) {
  auto store = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope scope(store);
  Korvelsoft::Core core;
  core.save.Configure([] {
    Korvelsoft::SecureStorageSettings plain;
    plain.encrypted = false;
    return plain;
  }(), 120.0f);
  core.Initialize();
  // Starting the core may already have written checkpoints, so the test compares with the count at
  // this point and expects exactly one more.
  const int before = store->CheckpointCount();
  victory.Raise();
  EXPECT_EQ(store->CheckpointCount(), before + 1);
  core.Shutdown();
}

TEST_F(GameOverSystemTest, TheResultNamesEveryStandingTrapInBuildOrder) {
  // None is passed on by name like the other kinds: the result keeps the list's length and order
  // and filters nothing out.
  traps->ids = {TrapId::FirePit, TrapId::Spinner, TrapId::None, TrapId::ExplodingBarrel};
  death.Raise();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].builtTraps,
            (std::vector<std::string>{"FirePit", "Spinner", "None", "ExplodingBarrel"}));
}

TEST_F(GameOverSystemTest, DefeatKeepsTheLevelIndexButStillAddsTheCoins) {
  death.Raise();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_FALSE(published[0].won);
  EXPECT_EQ(total.Value(), 155);
  EXPECT_EQ(levelIndex.Value(), 3);
  EXPECT_EQ(ScreensShown(), std::vector<std::string>{"Defeat"});
}

// A won level played again from the menu pays its coins at the replay rate (rounded down), and
// its victory does not move the saved index on; a lost replay pays at the same rate.
TEST_F(GameOverSystemTest, AReplayPaysItsCoinsAtItsRateAndLeavesTheLevelIndex) {
  Engine::Variable<int> levelToPlay;
  // A level number set here marks a replay, in this case of level 1 while the saved index is 3.
  // Earned: 30 + 5 = 35; paid: 35 * 0.5 = 17.5, cut to 17; total: 120 + 17 = 137.
  levelToPlay.Initialize(1);
  system->levelToPlay = &levelToPlay;
  system->replayCoinRate = 0.5f;
  victory.Raise();
  EXPECT_EQ(coinGain.Value(), 17) << "35 earned, half of it paid, rounded down";
  EXPECT_EQ(total.Value(), 137);
  EXPECT_EQ(levelIndex.Value(), 3);
  EXPECT_EQ(levelToPlay.Value(), 1) << "the menu unsets it";
  EXPECT_EQ(ScreensShown(), std::vector<std::string>{"Victory"});
}

TEST_F(GameOverSystemTest, WithoutAReplayTheRateChangesNothing) {
  Engine::Variable<int> levelToPlay;
  // -1 stands for no replay, so the rate of 0.5 is left unused: the full 35 coins are paid and the
  // index goes from 3 to 4.
  levelToPlay.Initialize(-1);
  system->levelToPlay = &levelToPlay;
  system->replayCoinRate = 0.5f;
  victory.Raise();
  EXPECT_EQ(total.Value(), 155);
  EXPECT_EQ(levelIndex.Value(), 4);
}

// One order of events and the result expected of it: the first entry in raised decides, and the
// later ones must change nothing.
struct OutcomeCase {
  const char* name;
  std::vector<int> raised;  // 0 victory event, 1 player death, 2 TriggerVictory
  bool won;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << c.name;
}
class GameOverOutcomeTest : public GameOverSystemTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(GameOverOutcomeTest, TheFirstOutcomeStands) {
  const OutcomeCase& c = GetParam();
  for (int r : c.raised) {
    if (r == 0) victory.Raise();
    if (r == 1) death.Raise();
    if (r == 2) system->TriggerVictory();
    // A frame passes between the events, so a late outcome arrives when the first one has been
    // handled and its screen is up.
    tw.Step();
  }
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].won, c.won);
  EXPECT_EQ(total.Value(), 155) << "the coins are transferred once";
  EXPECT_EQ(levelIndex.Value(), c.won ? 4 : 3);
  EXPECT_EQ(ScreensShown().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, GameOverOutcomeTest,
                         ::testing::Values(OutcomeCase{"death after the last wave", {0, 1}, true},
                                           OutcomeCase{"last wave cleared after death", {1, 0}, false},
                                           OutcomeCase{
                                               "the end tutorial's victory after a victory", {0, 2}, true},
                                           OutcomeCase{"the end tutorial's victory", {2, 1, 0}, true}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in the name
                           // of a parameterized test, so "the end tutorial's victory" becomes
                           // "the_end_tutorial_s_victory". The cast is needed because std::isalnum
                           // is undefined for negative char values.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(GameOverSystemTest, TheCoinCountTicksUpFromTheOldTotalAfterTheDelay) {
  victory.Raise();
  GameOverScreen* screen = Shown();
  ASSERT_NE(screen, nullptr);
  Engine::Text* label = screen->coinGainTween->GetComponent<Engine::Text>();
  EXPECT_EQ(label->text, "120");
  // The count must still stand at 120 after 1.9 s and have arrived at 155 by 1.9 + 0.2 + 2.0 = 4.1
  // s.
  tw.RunFor(1.9);
  EXPECT_EQ(label->text, "120");
  tw.RunFor(0.2 + 2.0);
  EXPECT_EQ(label->text, "155");
}

TEST_F(GameOverSystemTest, ContinueFadesAndLoadsTheNextSceneWhileTheScreenIsCovered) {
  victory.Raise();
  GameOverScreen* screen = Shown();
  ASSERT_NE(screen, nullptr);
  screen->continueButton->Press();
  tw.Step();
  std::vector<ScreenFadeUI*> fades;
  tw->FindObjectsByType(fades);
  ASSERT_EQ(fades.size(), 1u);
  // A Ref reads as null once its object is destroyed, which the last check waits for; a raw
  // pointer could not tell.
  Engine::Ref<ScreenFadeUI> fadeUI(fades[0]);
  Engine::Image* overlay = fades[0]->overlay.get();
  const float pressed = tw.time();
  ASSERT_TRUE(tw.RunUntil([&] { return tw->pendingScene() == "Next"; }, 1.0));
  EXPECT_FLOAT_EQ(overlay->color.a, 1.0f) << "the scene is asked for while the screen is covered";
  // The request is due 0.3 s after the press, give or take one and a half frames (0.025 s), since
  // time moves on in whole frames.
  EXPECT_NEAR(tw.time() - pressed, 0.3f, 1.5f / 60.0f);
  tw.Step();
  EXPECT_EQ(tw->activeScene().name(), "Next");
  EXPECT_EQ(Engine::FindFirstObjectByType<GameOverSystem>(), nullptr);
  EXPECT_TRUE(tw.RunUntil([&] { return !fadeUI; }, 0.4)) << "the overlay uncovers the new scene and goes";
}

TEST_F(GameOverSystemTest, ALevelWithoutTrapBuildingStillEndsAndSaysSo) {
  // The building goes away after the fixture's first frame, so the system must cope with its
  // absence at the moment of victory: an empty trap list, a log line and the usual coins.
  Engine::Destroy(traps->gameObject());
  tw.Step();
  Engine::Debug::Capture capture;
  victory.Raise();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_TRUE(published[0].builtTraps.empty());
  EXPECT_TRUE(capture.ContainsSubstring("No TrapBuildingSystem"));
  EXPECT_EQ(total.Value(), 155);
}

// A section that notes what the level's values were whenever the game is saved.
class SavedValues : public PersistenceTest::Section {
 public:
  SavedValues(GameOverAssets& level) : Section("Watch", std::string("{}")), level(level) {}
  // Runs when the save system collects this section's data, so a save leaves one pair of total and
  // level index, taken before the base class answers.
  std::optional<std::string> GetSaveData() override {
    saves.push_back({level.total.Value(), level.levelIndex.Value()});
    return Section::GetSaveData();
  }
  GameOverAssets& level;
  std::vector<std::pair<int, int>> saves;
};

// The result used to stay in memory until the next auto-save, pause or quit: a phone that ends
// the game on the result screen lost the level's coins and its progress.
std::vector<std::pair<int, int>> SavesAtTheEnd(GameOverAssets& level, bool won) {
  Engine::PlayerPrefs::Scope scope(std::make_shared<Engine::MemoryPreferenceStore>());
  Korvelsoft::SecureStorageSettings plain;
  plain.encrypted = false;
  Korvelsoft::Core core;
  core.save.Configure(plain, 120.0f);
  core.Initialize();
  SavedValues watch(level);
  core.save.RegisterSaveGameHandler(watch);
  watch.saves.clear();
  (won ? level.victory : level.death).Raise();
  // The list is returned after the shutdown, so a second save made there would show up as an extra
  // pair and fail the callers' one-pair comparisons.
  core.Shutdown();
  return watch.saves;
}

TEST_F(GameOverSystemTest, AVictoryIsSavedAtOnceWithItsCoinsAndTheNextLevel) {
  // A single pair of 155 and 4 shows that the save comes after both the coin transfer and the
  // index step; a save made earlier would note 120 or 3.
  EXPECT_EQ(SavesAtTheEnd(*this, true), (std::vector<std::pair<int, int>>{{155, 4}}));
}

TEST_F(GameOverSystemTest, ADefeatIsSavedAtOnceWithItsCoins) {
  EXPECT_EQ(SavesAtTheEnd(*this, false), (std::vector<std::pair<int, int>>{{155, 3}}));
}

TEST_F(GameOverSystemTest, ADefeatGoesOnToItsOwnSceneWhenOneIsSet) {
  tw->RegisterScene("Again", [](Engine::Scene&) {});
  system->defeatScene = "Again";
  death.Raise();
  Shown()->continueButton->Press();
  // Waits for any scene request rather than for "Again", so a wrong choice fails on the name below
  // instead of running into the time limit.
  ASSERT_TRUE(tw.RunUntil([&] { return !tw->pendingScene().empty(); }, 1.0));
  EXPECT_EQ(tw->pendingScene(), "Again");
}

TEST_F(GameOverSystemTest, AVictoryKeepsToTheNextSceneWhenADefeatSceneIsSet) {
  system->defeatScene = "Again";
  victory.Raise();
  Shown()->continueButton->Press();
  ASSERT_TRUE(tw.RunUntil([&] { return !tw->pendingScene().empty(); }, 1.0));
  EXPECT_EQ(tw->pendingScene(), "Next");
}

}  // namespace
}  // namespace Pitfray::Testing
