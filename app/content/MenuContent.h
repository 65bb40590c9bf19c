#pragma once
#include <map>
#include <string>

#include "app/content/UiLayoutContent.h"
#include "platform/engine/Math.h"

namespace Pitfray {

// The coin total as both screens show it: a coin and the number beside it.
struct MenuCoinsLayout {
  UiBox icon{{0.5f, 0.5f}, {-130, 600}, {84, 84}};
  Engine::Color iconColor{1.0f, 0.8f, 0.2f};
  UiText total{"", {{0.5f, 0.5f}, {60, 600}, {300, 110}}, 88, {1.0f, 0.82f, 0.2f}};
};

// One number the upgrade screen lists for a trap kind: its label and how the value is written
// ("{0}" is the value: "{0:0.0} s").
struct MenuStatContent {
  std::string label;
  std::string format = "{0}";
};

// The upgrade screen: a card per trap kind, top to bottom from `cardsTop` (its top edge above the
// middle), `cardGap` apart; each card shows the kind's icon and name, its level, a row per number
// (label, now, an arrow, after the upgrade) and the buy button with the cost. Positions inside a
// card are from its middle.
struct UpgradeScreenContent {
  Engine::Color backdrop{0.05f, 0.06f, 0.09f, 0.97f};
  UiText title{"Upgrades", {{0.5f, 0.5f}, {0, 790}, {1000, 150}}, 110};
  MenuCoinsLayout coins;
  UiButton close{"Back", {{0.5f, 0.5f}, {0, -860}, {480, 120}}, 56, {0.36f, 0.4f, 0.5f}};
  float cardsTop = 430, cardGap = 24;
  Engine::Vector2 cardSize{1000, 380};
  Engine::Color cardColor{0.13f, 0.15f, 0.21f};
  UiBox icon{{0.5f, 0.5f}, {-370, 40}, {180, 180}};
  UiText name{"", {{0.5f, 0.5f}, {-370, -95}, {240, 60}}, 42};
  UiText level{"", {{0.5f, 0.5f}, {-370, -145}, {240, 50}}, 32, {0.62f, 0.72f, 0.86f}};
  // The rows: the first one's middle `rowsTop` above the card's, `rowStep` apart.
  float rowsTop = 140, rowStep = 52;
  UiText rowLabel{"", {{0.5f, 0.5f}, {-70, 0}, {300, 50}}, 34, {0.85f, 0.88f, 0.95f}};
  UiText rowCurrent{"", {{0.5f, 0.5f}, {150, 0}, {150, 50}}, 36};
  UiText rowArrow{">", {{0.5f, 0.5f}, {245, 0}, {50, 50}}, 36, {0.62f, 0.72f, 0.86f}};
  UiText rowNext{"", {{0.5f, 0.5f}, {345, 0}, {150, 50}}, 36};
  UiButton buy{"", {{0.5f, 0.5f}, {195, -125}, {500, 96}}, 44, {0.22f, 0.6f, 0.32f}};
  // While the coins do not reach, and at the last level.
  Engine::Color buyDisabledColor{0.2f, 0.22f, 0.27f};
  Engine::Color buyDisabledTextColor{0.55f, 0.58f, 0.65f};
  std::string levelText = "Level {0} of {1}";  // the level from 1, the levels there are
  std::string costText = "Upgrade  {0}";       // "{0}" the cost
  std::string lastLevelText = "MAX";
  Engine::Color changedColor{0.45f, 0.95f, 0.55f};
  Engine::Color unchangedColor{0.75f, 0.78f, 0.85f};
  // By the names the trap kinds give their numbers; every one must be here.
  std::map<std::string, MenuStatContent> stats;
};

// content/menu.json: the main menu between levels. Play names the next level, Upgrade and
// Settings open their screens, and a grid of small buttons plays a level already won again.
struct MenuContent {
  std::string gameScene = "Main";  // the level's scene Play and the replays load
  Engine::Color background{0.07f, 0.08f, 0.11f};
  UiText title{"PITFRAY", {{0.5f, 0.5f}, {0, 780}, {1000, 200}}, 150, {1.0f, 0.78f, 0.28f}};
  MenuCoinsLayout coins;
  // The big button: `play` across its upper part, the next level's name (`playLevel`, "{0}" its
  // number from 1) under it.
  UiButton play{"PLAY", {{0.5f, 0.5f}, {0, 300}, {760, 260}}, 110, {0.2f, 0.55f, 0.95f}};
  UiText playLevel{"Level {0}", {{0.5f, 0.5f}, {0, -70}, {700, 70}}, 52, {0.85f, 0.92f, 1.0f}};
  UiButton upgrade{"Upgrades", {{0.5f, 0.5f}, {0, 60}, {760, 150}}, 60, {0.22f, 0.6f, 0.32f}};
  UiButton settings{"Settings", {{0.5f, 0.5f}, {0, -120}, {760, 150}}, 60, {0.36f, 0.4f, 0.5f}};
  UiText replayTitle{"Play again", {{0.5f, 0.5f}, {0, -280}, {900, 70}}, 44, {0.62f, 0.72f, 0.86f}};
  // The replay grid: `replayColumns` to a row, centred, the first row's top edge at `replayTop`;
  // a button's text has "{0}" for its level's number.
  UiButton replay{"{0}", {{0.5f, 0.5f}, {0, 0}, {120, 120}}, 52, {0.25f, 0.3f, 0.4f}};
  int replayColumns = 7;
  float replayTop = -330, replayGap = 20;
  UpgradeScreenContent upgradeScreen;
};

// Throws ContentError naming the file, the field and the reason.
MenuContent LoadMenuContent(const std::string& dir);

}  // namespace Pitfray
