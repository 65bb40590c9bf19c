#pragma once
#include "app/autoplay/AutoplayBehaviour.h"
#include "game/shared/TrapId.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Scene;
}

namespace Pitfray {

class MainMenuUI;
class TrapUpgradeScreen;

// The bot in the main menu: it spends its coins on upgrades, the cheapest useful one first, until
// none is within reach, then presses Play. It opens the upgrade screen and presses its buttons as a
// player would; it only reads the screen to choose.
class MenuPlay : public AutoplayBehaviour {
 public:
  bool Plays(AutoplayFrame& frame) override;
  PointerIntent Decide(AutoplayFrame& frame) override;

  // The upgrade the bot buys next on `screen`: among the kinds whose next level is within the
  // coins and changes a number the kind lists, the cheapest (the first kind on a tie); None when
  // there is none, or when buying is switched off.
  TrapId UpgradeToBuy(const TrapUpgradeScreen& screen) const;
  // Off for a bot that never upgrades (a weaker player for play statistics).
  bool buyUpgrades = true;

  int upgradesBought() const { return _bought; }
  int playsPressed() const { return _played; }

 private:
  Engine::Ref<MainMenuUI> _menu;
  const Engine::Scene* _looked = nullptr;  // as BootPlay looks
  bool _leaving = false;                   // Play was pressed in this menu
  int _bought = 0;
  int _played = 0;
};

}  // namespace Pitfray
