#pragma once
#include <memory>

#include "framework/core/ServiceCreator.h"
#include "game/analytics/GameAnalyticsSettings.h"

namespace Engine {
class AmplitudeClient;
}

namespace Pitfray::Analytics {

// The game's analytics service: the framework's service with the Amplitude back-end as its one
// platform. The creator owns the Amplitude client, which uploads from the save folder's queue;
// without an API key there is no client (one line on the engine log says so) and nothing is
// queued or sent. Both settings must outlive the services it makes.
class AnalyticsServiceCreator : public Korvelsoft::ServiceCreator {
 public:
  static constexpr const char* LOG_TAG = "Amplitude";

  const GameAnalyticsSettings* analyticsSettings = nullptr;
  const Korvelsoft::Analytics::AmplitudeSettings* amplitudeSettings = nullptr;

  std::shared_ptr<Korvelsoft::IKorvelService> CreateService() override;

  // The client of the last service made; null without a key.
  const std::shared_ptr<Engine::AmplitudeClient>& client() const { return _client; }

 private:
  std::shared_ptr<Engine::AmplitudeClient> _client;
};

}  // namespace Pitfray::Analytics
