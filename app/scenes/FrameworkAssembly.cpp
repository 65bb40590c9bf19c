/*
 * Turns the service names in the content into configured creator assets, and binds the analytics
 * asset to the level's events and variables. Both functions fetch their objects from the shared
 * `assets` by name and store addresses in them, so the analytics can read later values without
 * being bound again.
 */
#include "app/scenes/FrameworkAssembly.h"

#include "app/content/ServiceCreatorsContent.h"
#include "app/scenes/LevelAssets.h"
#include "framework/consent/UserConsentServiceCreator.h"
#include "game/analytics/AnalyticsServiceCreator.h"
#include "game/analytics/GameAnalytics.h"
#include "game/level/SaveGameSystem.h"

namespace Pitfray {

std::vector<Korvelsoft::ServiceCreator*> ServiceCreatorsOf(const Content& content, Engine::Assets& assets) {
  std::vector<Korvelsoft::ServiceCreator*> creators;
  // A missing list counts as an empty one and gives no creators. The list's order is kept, and a
  // name that matches neither branch adds nothing.
  for (const std::string& name : content.core.serviceCreators.value_or(std::vector<std::string>{})) {
    if (name == ServiceCreatorNames::USER_CONSENT) {
      auto& creator = assets.Settings<UserConsentServiceCreator>(name);
      // This is an address inside `content`, as are the analytics settings below, so the content
      // must outlive the creators' use of it.
      creator.settings = &content.consent;
      creators.push_back(&creator);
    } else if (name == ServiceCreatorNames::ANALYTICS) {
      auto& creator = assets.Settings<Analytics::AnalyticsServiceCreator>(name);
      creator.analyticsSettings = &content.analytics.analytics;
      creator.amplitudeSettings = &content.analytics.amplitude;
      creators.push_back(&creator);
    }
  }
  return creators;
}

Analytics::GameAnalytics& BindGameAnalytics(Engine::Assets& assets) {
  auto& game = assets.Settings<Analytics::GameAnalytics>("GameAnalytics");
  game.levelStartedEvent = &assets.Event(LevelAssets::LEVEL_STARTED);
  game.levelFinishedEvent = &assets.EventOf<LevelEndData>(LevelAssets::LEVEL_END);
  game.levelsPlayed = &assets.Variable<int>(SaveGameSystem::TOTAL_LEVELS_PLAYED);
  game.totalCoins = &assets.Variable<int>(SaveGameSystem::PLAYER_GOLD);
  game.coinsGained = &assets.Variable<int>(LevelAssets::COIN_GAIN_THIS_RUN);
  // The level played, a replay's too, not the saved index.
  game.currentLevel = &LevelAssets(assets).levelPlayed;
  // The wave index serves as the number of waves finished: a value of 2 is read as two defeated.
  game.wavesDefeated = &assets.Variable<int>(LevelAssets::CURRENT_WAVE_INDEX);
  return game;
}

}  // namespace Pitfray
