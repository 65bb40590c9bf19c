#pragma once
#include <string>
#include <vector>

#include "game/shared/TrapId.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/vars/Subscription.h"
#include "platform/vars/Variable.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Pitfray {

class TrapUpgradeSystem;

// The upgrade screen: a card per trap kind with its level, the numbers its records set now and at
// the next level side by side, the cost, and a buy button that is pressable only while the coins
// reach it. Buying takes the coins, raises the level and saves at once; the next level played
// loads the new records.
class TrapUpgradeScreen : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "Game";

  // One number of a card: the value now and the value after the upgrade.
  struct StatRow {
    std::string stat;            // a TrapUpgradeStat name
    std::string format = "{0}";  // "{0}" is the value
    Engine::Ref<Engine::Text> current;
    Engine::Ref<Engine::Text> next;
  };
  struct Card {
    TrapId trapId = TrapId::None;
    Engine::Ref<Engine::Text> levelLabel;
    std::vector<StatRow> rows;
    Engine::Ref<Engine::Text> costLabel;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<Engine::Image> buyFace;  // coloured by whether the coins reach
  };

  TrapUpgradeSystem* upgrades = nullptr;
  Engine::Variable<int>* playerGold = nullptr;
  // Coins spent on upgrades in this run; optional.
  Engine::Variable<int>* coinsSpent = nullptr;
  std::vector<Card> cards;
  Engine::Ref<Engine::Button> closeButton;
  std::string levelText = "Level {0} of {1}";  // the level from 1, the levels there are
  std::string costText = "{0}";
  // In the next column and on the cost at the last level.
  std::string lastLevelText = "MAX";
  Engine::Color changedColor{0.45f, 0.95f, 0.55f, 1.0f};  // a next value the upgrade changes
  Engine::Color unchangedColor{0.75f, 0.78f, 0.85f, 1.0f};
  // The buy button's face while it can buy, and while the coins do not reach or at the last level.
  Engine::Color buyColor{0.22f, 0.6f, 0.32f, 1.0f};
  Engine::Color buyDisabledColor{0.25f, 0.28f, 0.33f, 1.0f};
  Engine::Color buyTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Color buyDisabledTextColor{0.55f, 0.58f, 0.65f, 1.0f};

  // Raises the kind by one level if the coins reach its cost; false (and nothing changed) if they
  // do not, at the last level, or for a kind without upgrades.
  bool Buy(TrapId id);
  // Whether Buy would buy now.
  bool CanBuy(TrapId id) const;
  void Refresh();
  void Close();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Save();

  Engine::Subscription _coins;
};

}  // namespace Pitfray
