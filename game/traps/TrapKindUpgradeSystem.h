#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/vars/Reference.h"
#include "platform/vars/SharedList.h"

namespace Pitfray {

// What the fire pit's and the barrel's upgrade systems share: the two settings assets of the
// kind, their records by level, the current level and the cost of each upgrade.
template <class Settings, class Upgrade>
class TrapKindUpgradeSystem {
 public:
  Settings* enemySettings = nullptr;
  Settings* playerSettings = nullptr;
  Upgrade* enemyUpgrade = nullptr;
  Upgrade* playerUpgrade = nullptr;
  Engine::Reference<int> level;
  Engine::SharedList<int>* upgradeCost = nullptr;

  // Both sides refer to the records of the current level (shared, not copied).
  void LoadTrapValues() {
    const int at = level.Value();
    playerSettings->trapData = RecordAt(*playerUpgrade, at, "player");
    enemySettings->trapData = RecordAt(*enemyUpgrade, at, "enemy");
  }
  int GetUpgradeCost() const { return upgradeCost->At(static_cast<size_t>(level.Value())); }
  // No value is listed yet; the level is still checked against both lists.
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
