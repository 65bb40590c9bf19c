/*
 * Draws the upgrade cards and carries out a purchase. What the cards show is derived again in
 * Refresh from the kinds' levels, their records and the coins; it runs on enable, on a coin change
 * while enabled, and after a purchase. Buy and the button state both rest on CanBuy, so a card
 * offers just what Buy would accept.
 */
#include "game/traps/TrapUpgradeScreen.h"

#include "framework/core/Core.h"
#include "framework/logging/DevLog.h"
#include "framework/numbers/MathUtil.h"
#include "game/traps/TrapKindUpgrade.h"
#include "game/traps/TrapUpgradeSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/text/String.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray {
namespace {

float StatValue(const std::vector<TrapUpgradeStat>& stats, const std::string& name, bool& found) {
  for (const TrapUpgradeStat& s : stats)
    if (s.name == name) {
      found = true;
      return s.value;
    }
  found = false;
  return 0.0f;
}

}  // namespace

void TrapUpgradeScreen::Awake() {
  for (const Card& card : cards)
    if (Engine::Button* buy = card.buyButton.get()) {
      const TrapId id = card.trapId;
      // The id is copied into the handler, so a press does not depend on the card list after
      // Awake.
      buy->onClick.AddListener([this, id] { Buy(id); });
    }
  if (Engine::Button* close = closeButton.get()) close->onClick.AddListener(this, &TrapUpgradeScreen::Close);
}

void TrapUpgradeScreen::OnEnable() {
  if (playerGold) _coins = playerGold->AddListener([this] { Refresh(); });
  // Coin changes are the only ones listened to, so levels that changed while the screen was
  // disabled are drawn here.
  Refresh();
}

void TrapUpgradeScreen::OnDisable() {
  _coins.Reset();
}

bool TrapUpgradeScreen::CanBuy(TrapId id) const {
  const TrapKindUpgrade* kind = upgrades ? upgrades->KindUpgrade(id) : nullptr;
  if (!kind || kind->LevelCount() == 0 || kind->IsAtLastLevel()) return false;
  return playerGold && playerGold->Value() >= kind->NextUpgradeCost();
}

bool TrapUpgradeScreen::Buy(TrapId id) {
  if (!CanBuy(id)) return false;
  TrapKindUpgrade& kind = *upgrades->KindUpgrade(id);
  // Read before the level goes up, since the cost is looked up by the current level: at level 0
  // with 120 coins and a cost of 50, 70 coins remain and the level becomes 1.
  const int cost = kind.NextUpgradeCost();
  playerGold->SetValue(playerGold->Value() - cost);
  if (coinsSpent) coinsSpent->SetValue(Korvelsoft::MathUtil::SaturatingAdd(coinsSpent->Value(), cost));
  kind.level.SetValue(kind.level.Value() + 1);
  Save();
  // Needed although the coins have a listener, because they change before the level does.
  Refresh();
  return true;
}

void TrapUpgradeScreen::Save() {
  // Coins paid and a level bought are one step: a game killed now must not keep the one without
  // the other.
  Korvelsoft::Core* core = Korvelsoft::Core::Instance();
  if (core && core->IsInitialized())
    core->save.SaveGame();
  else
    Korvelsoft::DevLog::LogWarning(LOG_CATEGORY, "No running Core: the upgrade is saved at the next save");
}

void TrapUpgradeScreen::Refresh() {
  for (const Card& card : cards) {
    const TrapKindUpgrade* kind = upgrades ? upgrades->KindUpgrade(card.trapId) : nullptr;
    if (!kind) continue;
    const int level = kind->level.Value();
    const bool last = kind->IsAtLastLevel();
    if (Engine::Text* label = card.levelLabel.get())
      label->text = Engine::String::Format(levelText, level + 1, kind->LevelCount());
    const std::vector<TrapUpgradeStat> now = kind->StatsAt(level);
    // No records exist past the last level, so the same ones are read twice there and the next
    // column shows lastLevelText instead.
    const std::vector<TrapUpgradeStat> after = kind->StatsAt(last ? level : level + 1);
    for (const StatRow& row : card.rows) {
      bool hasNow = false, hasAfter = false;
      const float a = StatValue(now, row.stat, hasNow);
      const float b = StatValue(after, row.stat, hasAfter);
      if (Engine::Text* current = row.current.get())
        current->text = hasNow ? Engine::String::Format(row.format, a) : std::string();
      if (Engine::Text* next = row.next.get()) {
        next->text =
            last ? lastLevelText : (hasAfter ? Engine::String::Format(row.format, b) : std::string());
        // Highlighted only when both numbers exist and differ: a damage going from 10 to 15 is,
        // one staying at 10 is not, nor is a stat name the records lack.
        next->color = !last && hasNow && hasAfter && a != b ? changedColor : unchangedColor;
      }
    }
    const bool can = CanBuy(card.trapId);
    if (Engine::Text* cost = card.costLabel.get()) {
      cost->text = last ? lastLevelText : Engine::String::Format(costText, kind->NextUpgradeCost());
      cost->color = can ? buyTextColor : buyDisabledTextColor;
    }
    if (Engine::Button* buy = card.buyButton.get()) buy->interactable = can;
    if (Engine::Image* face = card.buyFace.get()) face->color = can ? buyColor : buyDisabledColor;
  }
}

void TrapUpgradeScreen::Close() {
  gameObject().SetActive(false);
}

}  // namespace Pitfray
