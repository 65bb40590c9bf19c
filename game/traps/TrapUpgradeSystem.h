#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/shared/TrapId.h"

namespace Pitfray {

class ExplodingBarrelTrapUpgradeSystem;

// A settings asset: what trap building loads at level start, and the upgrade query.
class TrapUpgradeSystem {
 public:
  // The answer of GetUpgradeValues; kinds without an upgrade system leave the arrays absent.
  struct TrapUpgradeValues {
    std::optional<std::vector<std::string>> valueName;
    std::optional<std::vector<float>> currentValues;
    std::optional<std::vector<float>> nextValues;
    int upgradeCost = 0;
  };

  ExplodingBarrelTrapUpgradeSystem* explodingBarrelTrapUpgradeSystem = nullptr;

  // Only the barrel's records are loaded; the fire pit and the spinner keep their authored ones.
  void LoadTrapValues();
  TrapUpgradeValues GetUpgradeValues(TrapId id) const;
};

}  // namespace Pitfray
