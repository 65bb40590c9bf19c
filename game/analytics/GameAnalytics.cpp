/*
 * Turns the game's level events and shared variables into analytics events. Initialize fetches the
 * service and subscribes to the level events; from then on each level start or end runs a Track
 * method, which reads the variables at that moment. The tutorial methods are called directly and
 * check for the service themselves.
 */
#include "game/analytics/GameAnalytics.h"

#include "framework/analytics/AnalyticsService.h"
#include "framework/core/Core.h"
#include "game/analytics/AnalyticsNames.h"

namespace Pitfray::Analytics {

using Korvelsoft::Analytics::AnalyticsData;
using Names = AnalyticsNames;

void GameAnalytics::Initialize() {
  if (_analytics) return;
  _analytics = Korvelsoft::Core::GetService<Korvelsoft::Analytics::AnalyticsService>();
  // The pointer stays null here, so a later call tries again; after a success the check above
  // keeps the listeners from being added twice.
  if (!_analytics) return;
  _analytics->StartTracking();
  UpdateUserProperties();
  if (levelStartedEvent) _levelStarted = levelStartedEvent->AddListener([this] { TrackLevelStarted(); });
  if (levelFinishedEvent)
    _levelFinished =
        levelFinishedEvent->AddListener([this](const LevelEndData& data) { TrackLevelFinished(data); });
}

// Uses the service unchecked, so it may run only once Initialize has found it.
void GameAnalytics::UpdateUserProperties() {
  _analytics->SetProperty(Names::TOTAL_LEVELS_PLAYED, int32_t{levelsPlayed.Value()});
  _analytics->SetProperty(Names::CURRENCY_SOFT, int32_t{totalCoins.Value()});
}

void GameAnalytics::TrackLevelStarted() {
  // Counted before the properties are sent, so the total includes the level now starting: after 4
  // levels the fifth start reports 5.
  levelsPlayed.SetValue(levelsPlayed.Value() + 1);
  UpdateUserProperties();
  _analytics->SendCustomEvent(Names::LEVEL_STARTED,
                              AnalyticsData{{Names::LEVEL_ID, int32_t{currentLevel.Value()}}});
}

// Leaves the user properties alone: coins won here show in the soft currency property at the next
// level start.
void GameAnalytics::TrackLevelFinished(const LevelEndData& data) {
  _analytics->SendCustomEvent(Names::LEVEL_FINISHED,
                              AnalyticsData{{Names::LEVEL_ID, int32_t{currentLevel.Value()}},
                                            {Names::COINS_EARNED, int32_t{coinsGained.Value()}},
                                            {Names::TRAPS_FINAL, data.builtTraps},
                                            {Names::ROUNDS_FINISHED, int32_t{wavesDefeated.Value()}},
                                            {Names::WIN_LOSS, data.won}});
}

// The caller's name becomes the property's key, and the value 1 merely marks it as present.
void GameAnalytics::SendTutorialBegin(const std::string& propertyName) {
  if (!_analytics) return;
  _analytics->SendCustomEvent(Names::TUTORIAL_BEGIN, AnalyticsData{{propertyName, int32_t{1}}});
}

void GameAnalytics::SendTutorialFinished(const std::string& propertyName) {
  if (!_analytics) return;
  _analytics->SendCustomEvent(Names::TUTORIAL_END, AnalyticsData{{propertyName, int32_t{1}}});
}

}  // namespace Pitfray::Analytics
