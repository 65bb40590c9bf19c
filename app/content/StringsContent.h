#pragma once
#include <map>
#include <string>

#include "game/shared/TrapId.h"

namespace Pitfray {

// content/strings.json: what the HUD, the build menu, the result screens, the pause menu and the
// settings panel tell the player beyond the texts that came with each screen's own file. "{0}"
// and "{1}" are where the numbers go.
struct StringsContent {
  // The HUD.
  std::string level = "LEVEL {0}";  // the level's number, from 1
  std::string coins = "COINS";      // over this level's coin counter
  std::string buildOneTrap = "Build 1 trap to start";
  std::string buildTraps = "Build {0} traps to start";  // two or more still to build
  // One line per trap kind on its card in the build menu.
  std::map<TrapId, std::string> cardDescriptions{{TrapId::Spinner, "Hurls enemies back"},
                                                 {TrapId::FirePit, "Burns all who step in"},
                                                 {TrapId::ExplodingBarrel, "Blows up when hit"}};
  // The result screens.
  std::string coinsGained = "+{0}";  // this level's coins, beside the total
  std::string totalCoins = "TOTAL COINS";
  std::string kills = "Enemies defeated   {0}";
  std::string time = "Time   {0}";  // minutes and seconds
  std::string health = "Health left   {0}";
  // The pause menu.
  std::string restart = "Restart";
  std::string quitQuestion = "Quit the game?";
  std::string quitYes = "Quit";
  std::string quitNo = "Stay";
  // The settings panel ("Sound" and "Share analytics" are followed by ": On" or ": Off").
  std::string settingsTitle = "Settings";
  std::string settingsMusic = "Music";
  std::string settingsEffects = "Effects";
  std::string settingsSound = "Sound";
  std::string settingsShareAnalytics = "Share analytics";
  std::string settingsBack = "Back";

  const std::string& CardDescription(TrapId id) const;
};

// Throws ContentError naming the file, the field and the reason.
StringsContent LoadStringsContent(const std::string& dir);

// `text` with "{0}" (and "{1}") replaced by the numbers.
std::string FormatCount(const std::string& text, int first, int second = 0);

}  // namespace Pitfray
