#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/shared/TrapId.h"

namespace Pitfray {

class ExplodingBarrelTrapUpgradeSystem;
class FirePitTrapUpgradeSystem;
class SpinnerTrapUpgradeSystem;
class TrapKindUpgrade;

// A settings asset: what trap building loads at level start, and the upgrade query.
class TrapUpgradeSystem {
 public:
  // The answer of GetUpgradeValues; kinds without an answer leave the arrays absent.
  struct TrapUpgradeValues {
    std::optional<std::vector<std::string>> valueName;
    std::optional<std::vector<float>> currentValues;
    std::optional<std::vector<float>> nextValues;
    int upgradeCost = 0;
  };

  SpinnerTrapUpgradeSystem* spinnerTrapUpgradeSystem = nullptr;
  FirePitTrapUpgradeSystem* firePitTrapUpgradeSystem = nullptr;
  ExplodingBarrelTrapUpgradeSystem* explodingBarrelTrapUpgradeSystem = nullptr;

  // The kinds that are upgraded, in id order.
  static const std::vector<TrapId>& Kinds();

  // Every kind's records of its current level: a level bought for any kind takes effect in the
  // next level played.
  void LoadTrapValues();
  // The barrel's value names and arrays (empty: none is listed) and its cost; for the other ids
  // absent arrays and cost 0. The upgrade screen reads the records instead (KindUpgrade).
  TrapUpgradeValues GetUpgradeValues(TrapId id) const;
  // The kind's upgrade system; null for None or a kind without one.
  TrapKindUpgrade* KindUpgrade(TrapId id) const;
};

}  // namespace Pitfray
