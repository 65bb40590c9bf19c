/*
 * Runs the upgrade screen with real levels, coins and save handlers, and checks that its labels
 * and buttons follow them. A purchase goes through a card's button or through Buy, takes the
 * coins, adds them to the amount spent, raises the level and then saves. The watch section records
 * the coins at each save, which shows both how often the game was saved and whether the payment
 * came first. Set-up starts the core, wires the screen while its object is inactive and switches
 * it on last.
 */
#include "game/traps/TrapUpgradeScreen.h"

#include <gtest/gtest.h>

#include "PersistenceTestSupport.h"
#include "TestWorld.h"
#include "TrapUpgradesFixture.h"
#include "framework/core/Core.h"
#include "game/traps/TrapUpgradeSaveSystem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray::Testing {
namespace {

// A section that counts the saves and notes the coins each one saw.
class SaveWatch : public PersistenceTest::Section {
 public:
  // Holds a reference to the coins and not a copy, so the variable must outlive this section.
  explicit SaveWatch(Engine::Variable<int>& gold) : Section("Watch", std::string("{}")), gold(gold) {}
  std::optional<std::string> GetSaveData() override {
    // Read at the moment of saving: a save made before the payment would note 150 instead of 50.
    coinsSaved.push_back(gold.Value());
    return Section::GetSaveData();
  }
  Engine::Variable<int>& gold;
  std::vector<int> coinsSaved;
};

// The upgrade screen over the three kinds, each card with its level label, a damage row and its
// buy button, with the framework running so that a purchase can be saved.
class TrapUpgradeScreenTest : public TrapUpgradesFixture {
 protected:
  void SetUp() override {
    Engine::Debug::SetQuiet(true);
    Korvelsoft::SecureStorageSettings plain;
    plain.encrypted = false;
    core.save.Configure(plain, 120.0f);
    core.Initialize();
    section.upgrades = &upgrades;
    core.save.RegisterSaveGameHandler(section);
    core.save.RegisterSaveGameHandler(watch);

    Engine::GameObject& go = tw.Create("UpgradeScreen");
    // Stays off until the references, texts, cards and coins are set, so the screen does not start
    // with half of them missing.
    go.SetActive(false);
    screen = &go.AddComponent<TrapUpgradeScreen>();
    screen->upgrades = &upgrades;
    screen->playerGold = &gold;
    screen->coinsSpent = &spent;
    // {0} is the level counted from one and {1} the number of levels, so level 0 of three reads
    // "Level 1 of 3".
    screen->levelText = "Level {0} of {1}";
    screen->costText = "Upgrade {0}";
    for (TrapId id : TrapUpgradeSystem::Kinds()) {
      TrapUpgradeScreen::Card card;
      card.trapId = id;
      card.levelLabel = &tw->CreateGameObject("Level", &go.transform()).AddComponent<Engine::Text>();
      TrapUpgradeScreen::StatRow row;
      row.stat = "damage";
      row.current = &tw->CreateGameObject("Now", &go.transform()).AddComponent<Engine::Text>();
      row.next = &tw->CreateGameObject("Next", &go.transform()).AddComponent<Engine::Text>();
      card.rows.push_back(row);
      Engine::GameObject& buy = tw->CreateGameObject("Buy", &go.transform());
      card.buyFace = &buy.AddComponent<Engine::Image>();
      card.buyButton = &buy.AddComponent<Engine::Button>();
      card.costLabel = &tw->CreateGameObject("Cost", &buy.transform()).AddComponent<Engine::Text>();
      screen->cards.push_back(card);
    }
    // Enough for one upgrade at 100 but not for two.
    gold.Initialize(150);
    spent.Initialize(0);
    go.SetActive(true);
    // Drops whatever was noted during set-up, so the list holds only the saves that a test causes.
    watch.coinsSaved.clear();
  }
  void TearDown() override {
    // Must happen here, while the registered sections still exist: members are destroyed in
    // reverse order, so both sections go before the core.
    core.Shutdown();
    Engine::Debug::SetQuiet(false);
  }

  const TrapUpgradeScreen::Card& Card(TrapId id) const {
    for (const auto& c : screen->cards)
      if (c.trapId == id) return c;
    // A missing card ends the test with an exception, so callers can use the reference without a
    // check.
    throw std::logic_error("no card");
  }
  // Declared before the core, so the in-memory preferences are in place when the core is built and
  // outlive it.
  Engine::PlayerPrefs::Scope prefs{std::make_shared<Engine::MemoryPreferenceStore>()};
  Korvelsoft::Core core;
  TrapUpgradeSaveSystem section;
  Engine::Variable<int> gold, spent;
  SaveWatch watch{gold};
  TestWorld tw;
  TrapUpgradeScreen* screen = nullptr;
};

// Damage: the spinner's enemy records are 10, 20, 30; its first upgrade costs 100, the fire pit's
// 100, the barrel's 100 (then its last level).
TEST_F(TrapUpgradeScreenTest, ItShowsTheLevelsSideBySideAndOnlyWhatTheCoinsReachIsPressable) {
  const auto& spinnerCard = Card(TrapId::Spinner);
  EXPECT_EQ(spinnerCard.levelLabel->text, "Level 1 of 3");
  EXPECT_EQ(spinnerCard.rows[0].current->text, "10");
  EXPECT_EQ(spinnerCard.rows[0].next->text, "20");
  EXPECT_EQ(spinnerCard.costLabel->text, "Upgrade 100");
  EXPECT_TRUE(spinnerCard.buyButton->interactable);

  // One coin short of the cost of 100 that all three kinds share at level 0.
  gold.SetValue(99);
  for (TrapId id : TrapUpgradeSystem::Kinds()) {
    EXPECT_FALSE(Card(id).buyButton->interactable) << ToText(id) << ": the coins do not reach";
    EXPECT_EQ(Card(id).buyFace->color, screen->buyDisabledColor);
  }
  Card(TrapId::Spinner).buyButton->Press();
  // Buy can be called without the button, so it has to check the coins itself and report the
  // refusal.
  EXPECT_FALSE(screen->Buy(TrapId::FirePit));
  EXPECT_EQ(gold.Value(), 99);
  EXPECT_EQ(spent.Value(), 0);
  EXPECT_EQ(spinner.level.Value(), 0);
  EXPECT_EQ(firePit.level.Value(), 0);
  EXPECT_TRUE(watch.coinsSaved.empty()) << "nothing bought, nothing saved";
}

TEST_F(TrapUpgradeScreenTest, BuyingTakesTheCoinsRaisesTheLevelAndSavesAtOnce) {
  Card(TrapId::ExplodingBarrel).buyButton->Press();
  EXPECT_EQ(barrel.level.Value(), 1);
  EXPECT_EQ(gold.Value(), 50);
  EXPECT_EQ(spent.Value(), 100);
  EXPECT_EQ(watch.coinsSaved, std::vector<int>{50}) << "saved once, with the coins paid";
  EXPECT_EQ(section.saveData().ToJson(), R"({"Spinner":0,"FirePit":0,"ExplodingBarrel":1})");

  // The barrel is at its last level now: nothing more to buy there, whatever the coins.
  gold.SetValue(1000);
  // Read right after the coins change, with no frame step in between, so the screen has to refresh
  // on the change itself.
  const auto& barrelCard = Card(TrapId::ExplodingBarrel);
  EXPECT_FALSE(barrelCard.buyButton->interactable);
  EXPECT_EQ(barrelCard.costLabel->text, "MAX");
  EXPECT_EQ(barrelCard.rows[0].current->text, "20");
  // There is no record after the last level, so the row shows the same word as the cost label
  // instead of a number.
  EXPECT_EQ(barrelCard.rows[0].next->text, "MAX");
  EXPECT_FALSE(screen->Buy(TrapId::ExplodingBarrel));
  EXPECT_EQ(gold.Value(), 1000);
}

}  // namespace
}  // namespace Pitfray::Testing
