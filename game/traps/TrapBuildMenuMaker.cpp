/*
 * Opens the build menu for the current point, reading the standing trap's kind first so that the
 * random offer can leave it out.
 */
#include "game/traps/TrapBuildMenuMaker.h"

#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapBuildingSystem.h"

namespace Pitfray {

void TrapBuildMenuMaker::ShowBuildMenu() {
  if (!trapBuildUI || !trapBuildingSystem) return;
  const TrapId old = trapBuildingSystem->GetOldTrap();
  trapBuildUI->SetUpButtons(trapBuildingSystem.get(), trapBuildingSystem->GetRandomTraps(old));
  trapBuildUI->ShowBuildMenuUI();
}

}  // namespace Pitfray
