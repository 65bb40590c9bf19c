#pragma once
#include <vector>

#include "game/traps/TrapUpgradeStat.h"
#include "platform/vars/Reference.h"
#include "platform/vars/SharedList.h"

namespace Pitfray {

// What every kind's upgrade system answers whatever its record type: the upgrade screen that
// sells the levels and the save section that keeps them see the kinds through it.
class TrapKindUpgrade {
 public:
  virtual ~TrapKindUpgrade() = default;

  Engine::Reference<int> level;
  // Cost of the upgrade from each level, indexed by level; the last level's is never asked.
  Engine::SharedList<int>* upgradeCost = nullptr;

  // Levels there are: the records on each side.
  virtual int LevelCount() const = 0;
  // The numbers the records of `at` set; empty outside the lists.
  virtual std::vector<TrapUpgradeStat> StatsAt(int at) const = 0;

  int LastLevel() const { return LevelCount() - 1; }
  bool IsAtLastLevel() const { return level.Value() >= LastLevel(); }
  // The cost of the next upgrade; 0 at the last level, or when no cost was authored for it.
  int NextUpgradeCost() const {
    const int at = level.Value();
    if (IsAtLastLevel() || !upgradeCost || at < 0 || static_cast<size_t>(at) >= upgradeCost->Count())
      return 0;
    return upgradeCost->At(static_cast<size_t>(at));
  }
};

}  // namespace Pitfray
