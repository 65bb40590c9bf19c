/*
 * Plays the main menu one click at a time. Plays looks the menu up once per scene, and Decide goes
 * by what is open: settings are closed first, an open upgrade screen is bought from or closed, and
 * otherwise the upgrade or play button is pressed. The choice of upgrade is made afresh from the
 * screen instead of being stored, so a purchase shows in the next one.
 */
#include "app/autoplay/MenuPlay.h"

#include "app/autoplay/Pointer.h"
#include "game/level/MainMenuUI.h"
#include "game/presentation/SettingsPanel.h"
#include "game/traps/TrapKindUpgrade.h"
#include "game/traps/TrapUpgradeScreen.h"
#include "game/traps/TrapUpgradeSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace Pitfray {
namespace {

using Kind = PointerIntent::Kind;

TrapUpgradeScreen* ScreenOf(MainMenuUI& menu) {
  Engine::GameObject* go = menu.upgradeScreen.get();
  return go ? go->GetComponent<TrapUpgradeScreen>() : nullptr;
}

}  // namespace

bool MenuPlay::Plays(AutoplayFrame& frame) {
  // Searching only on a scene change spares a scene without a menu a search every frame. Decide
  // uses _menu unchecked, so it needs a true result from here first.
  if (_looked != &frame.world.activeScene()) {
    _looked = &frame.world.activeScene();
    _menu = frame.world.FindFirstObjectByType<MainMenuUI>();
    _leaving = false;
  }
  return static_cast<bool>(_menu);
}

TrapId MenuPlay::UpgradeToBuy(const TrapUpgradeScreen& screen) const {
  if (!buyUpgrades || !screen.upgrades) return TrapId::None;
  TrapId best = TrapId::None;
  int bestCost = 0;
  for (const TrapUpgradeScreen::Card& card : screen.cards) {
    const TrapKindUpgrade* kind = screen.upgrades->KindUpgrade(card.trapId);
    if (!kind || !screen.CanBuy(card.trapId)) continue;
    const int level = kind->level.Value();
    // A level that changes nothing the player would feel is not worth its coins.
    if (kind->StatsAt(level) == kind->StatsAt(level + 1)) continue;
    const int cost = kind->NextUpgradeCost();
    // bestCost starts at 0, so the test for None lets the first candidate in. Costs of 50, 30 and
    // 30 pick the second card.
    if (best == TrapId::None || cost < bestCost) {
      best = card.trapId;
      bestCost = cost;
    }
  }
  return best;
}

PointerIntent MenuPlay::Decide(AutoplayFrame& frame) {
  MainMenuUI& menu = *_menu;
  // The empty intent is a release, which keeps Play from being pressed again while the menu is
  // still up.
  if (_leaving) return {};
  if (SettingsPanel* settings = menu.settingsPanel.get(); settings && settings->isOpen())
    return frame.pointer.ClickWhenReady(settings->backButton.get());  // not the bot's business
  TrapUpgradeScreen* screen = ScreenOf(menu);
  const bool open = screen && screen->gameObject().activeInHierarchy();
  const TrapId next = screen ? UpgradeToBuy(*screen) : TrapId::None;
  if (open) {
    if (next == TrapId::None) return frame.pointer.ClickWhenReady(screen->closeButton.get());
    for (const TrapUpgradeScreen::Card& card : screen->cards)
      if (card.trapId == next) {
        PointerIntent click = frame.pointer.ClickWhenReady(card.buyButton.get());
        // Frames spent waiting for the button return a release and are not counted.
        if (click.kind == Kind::Click) ++_bought;
        return click;
      }
    return {};
  }
  if (next != TrapId::None) return frame.pointer.ClickWhenReady(menu.upgradeButton.get());
  PointerIntent click = frame.pointer.ClickWhenReady(menu.playButton.get());
  if (click.kind == Kind::Click) {
    _leaving = true;
    ++_played;
  }
  return click;
}

}  // namespace Pitfray
