#pragma once
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/traps/TrapKindUpgrade.h"
#include "platform/engine/Math.h"

namespace Pitfray {

// What the three kinds' upgrade systems share: the two settings assets of the kind, their records
// by level, the current level and the cost of each upgrade.
template <class Settings, class Upgrade>
class TrapKindUpgradeSystem : public TrapKindUpgrade {
 public:
  Settings* enemySettings = nullptr;
  Settings* playerSettings = nullptr;
  Upgrade* enemyUpgrade = nullptr;
  Upgrade* playerUpgrade = nullptr;

  // Both sides refer to the records of the current level (shared, not copied).
  void LoadTrapValues() {
    const int at = level.Value();
    playerSettings->trapData = RecordAt(*playerUpgrade, at, "player");
    enemySettings->trapData = RecordAt(*enemyUpgrade, at, "enemy");
  }
  int GetUpgradeCost() const { return upgradeCost->At(static_cast<size_t>(level.Value())); }
  // No value is listed; the level is still checked against both lists.
  std::vector<float> GetCurrentValue() const {
    CheckLevel(level.Value());
    return {};
  }
  std::vector<float> GetNextValue() const {
    const int last = static_cast<int>(playerUpgrade->trapDatas.size()) - 1;
    CheckLevel(Engine::Mathf::Clamp(level.Value() + 1, 0, last));
    return {};
  }
  std::vector<std::string> GetValueNames() const { return {}; }

  int LevelCount() const override {
    if (!enemyUpgrade || !playerUpgrade) return 0;
    return static_cast<int>(std::min(enemyUpgrade->trapDatas.size(), playerUpgrade->trapDatas.size()));
  }
  std::vector<TrapUpgradeStat> StatsAt(int at) const override {
    if (at < 0 || at >= LevelCount()) return {};
    return UpgradeStatsOf(*enemyUpgrade->trapDatas[static_cast<size_t>(at)],
                          *playerUpgrade->trapDatas[static_cast<size_t>(at)]);
  }

 private:
  static auto RecordAt(const Upgrade& upgrade, int at, const char* side) {
    if (at < 0 || at >= static_cast<int>(upgrade.trapDatas.size()))
      throw std::out_of_range(std::string("upgrade level ") + std::to_string(at) + " outside the " + side +
                              " records (" + std::to_string(upgrade.trapDatas.size()) + ")");
    return upgrade.trapDatas[static_cast<size_t>(at)];
  }
  void CheckLevel(int at) const {
    RecordAt(*playerUpgrade, at, "player");
    RecordAt(*enemyUpgrade, at, "enemy");
  }
};

}  // namespace Pitfray
