#pragma once
#include "app/content/Content.h"
#include "app/scenes/SettingsPanelAssembly.h"
#include "platform/engine/World.h"

namespace Pitfray {

class MainMenuUI;
class TrapUpgradeScreen;

struct MenuSceneParts {
  MainMenuUI* menu = nullptr;
  TrapUpgradeScreen* upgrades = nullptr;  // on the upgrade screen, inactive until opened
  SettingsPanelParts settings;            // hidden until Settings opens it
};

// The "Menu" scene between levels, as content/menu.json lays it out: the coin total, Play with the
// next level's name, Upgrades (a card per trap kind, bought with coins), Settings (the game's
// settings panel, content/settingspanel.json) and the levels already won to play again. `scene` is
// being built.
MenuSceneParts BuildMenuScene(Engine::Scene& scene, const Content& content);

}  // namespace Pitfray
