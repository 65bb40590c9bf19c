#pragma once
#include <string>

#include "game/shared/LevelEndData.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Reference.h"
#include "platform/vars/Subscription.h"

namespace Korvelsoft::Analytics {
class AnalyticsService;
}

namespace Pitfray::Analytics {

// The game's own analytics: level starts and ends, the two user properties and the tutorial
// events, sent through the framework's analytics service (which drops them while tracking is
// off or the player has not consented). An asset: its listeners hold for every later level.
class GameAnalytics {
 public:
  static constexpr const char* LOG_CATEGORY = "Game";

  Engine::GameEvent* levelStartedEvent = nullptr;
  LevelEndDataGameEvent* levelFinishedEvent = nullptr;
  Engine::Reference<int> levelsPlayed;
  Engine::Reference<int> totalCoins;
  Engine::Reference<int> coinsGained;
  Engine::Reference<int> currentLevel;
  Engine::Reference<int> wavesDefeated;

  // Once, from the boot: finds the service, starts tracking, sets the user properties and
  // listens to the level events. A second call changes nothing.
  void Initialize();
  bool IsInitialized() const { return _analytics != nullptr; }

  // Dropped until Initialize.
  void SendTutorialBegin(const std::string& propertyName);
  void SendTutorialFinished(const std::string& propertyName);

  void TrackLevelStarted();
  void TrackLevelFinished(const LevelEndData& data);

 private:
  void UpdateUserProperties();

  Korvelsoft::Analytics::AnalyticsService* _analytics = nullptr;
  // Either side may go first: the events and this asset are torn down in no fixed order.
  Engine::Subscription _levelStarted;
  Engine::Subscription _levelFinished;
};

}  // namespace Pitfray::Analytics
