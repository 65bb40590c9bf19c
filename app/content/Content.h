#pragma once
#include <string>

#include "app/content/BootContent.h"
#include "app/content/LevelContent.h"
#include "app/content/MenuContent.h"
#include "app/content/PauseContent.h"
#include "app/content/PlayerContent.h"
#include "app/content/ResultsContent.h"
#include "app/content/SettingsPanelContent.h"
#include "app/content/SpritesContent.h"
#include "app/content/StringsContent.h"
#include "app/content/TrapsContent.h"
#include "app/content/TutorialContent.h"
#include "framework/consent/UserConsentSettings.h"
#include "framework/core/CoreSettings.h"
#include "game/analytics/GameAnalyticsSettings.h"

namespace Pitfray {

// Every piece of designer data the game runs with, loaded and checked before anything runs.
// Each topic adds its own part here and its loader to LoadContent.
struct Content {
  std::string dir;
  Korvelsoft::CoreSettings core;                         // settings/core.json
  Korvelsoft::UserConsent::UserConsentSettings consent;  // settings/consent.json
  Analytics::AnalyticsContent analytics;                 // settings/analytics.json
  PlayerContent player;                                  // player.json
  ResultsContent results;                                // results.json
  PauseContent pause;                                    // pause.json
  SettingsPanelContent settingsPanel;                    // settingspanel.json
  MenuContent menu;                                      // menu.json
  LevelContent level;                                    // levels, enemies, effects, projectiles, coins, hud
  TrapsContent traps;                                    // traps.json, buildpoints.json
  SpritesContent sprites;                                // sprites.json
  StringsContent strings;                                // strings.json
  BootContent boot;                                      // boot.json
  TutorialContent tutorial;                              // tutorial.json
  // The level content with the tutorial's arena and its one level: what the tutorial scene is
  // made of.
  LevelContent tutorialLevel;
};

// Throws ContentError (file, path, reason) for anything the game cannot run with.
Content LoadContent(const std::string& dir);

}  // namespace Pitfray
