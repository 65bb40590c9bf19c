/*
 * Writes 0 or false into shared counters and flags as the component wakes, skipping any pointer
 * left null.
 */
#include "game/level/GameValueReset.h"

namespace Pitfray {

void GameValueReset::Awake() {
  if (totalEnemies) totalEnemies->SetValue(0);
  if (hasSetMinimumTraps) hasSetMinimumTraps->SetValue(false);
  if (trapsBuiltCounter) trapsBuiltCounter->SetValue(0);
  if (coinGainThisRun) coinGainThisRun->SetValue(0);
  if (waveStarted) waveStarted->SetValue(false);
}

}  // namespace Pitfray
