/*
 * Assembles the analytics service from the inside out: the upload client, the Amplitude adapter
 * around it, then the service with that adapter as its only platform. Both settings pointers must
 * be set before CreateService runs, since they are read and passed on there. Only the client
 * depends on the API key.
 */
#include "game/analytics/AnalyticsServiceCreator.h"

#include "framework/analytics/AmplitudeAnalyticsPlatform.h"
#include "framework/analytics/AnalyticsService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/net/AmplitudeClient.h"

namespace Pitfray::Analytics {

std::shared_ptr<Korvelsoft::IKorvelService> AnalyticsServiceCreator::CreateService() {
  // Dropped first, so that a call that finds no key leaves client() null instead of returning the
  // client of an earlier call.
  _client.reset();
  if (amplitudeSettings && !amplitudeSettings->ApiKey().empty()) {
    Engine::AmplitudeConfig config;
    config.folder = Engine::Application::persistentDataPath();
    config.serverUrl = amplitudeSettings->serverUrl;
    config.flushQueueSize = amplitudeSettings->flushQueueSize;
    config.flushIntervalSeconds = amplitudeSettings->flushIntervalSeconds;
    config.uploadBatchSize = amplitudeSettings->uploadBatchSize;
    config.maxQueuedEvents = amplitudeSettings->maxQueuedEvents;
    _client = std::make_shared<Engine::AmplitudeClient>(config);
  } else if (amplitudeSettings) {
    // Written past DevLog, which drops anything below an error: a developer should see why
    // nothing arrives, but it is no fault.
    Engine::Debug::Log(Engine::LogType::Log, LOG_TAG,
                       "No API key (amplitude.releaseKey or PITFRAY_AMPLITUDE_KEY): analytics are not sent.");
  }
  // Made with or without a client: lacking a key, the adapter gets a null client and the service
  // still has its one platform.
  auto adapter =
      std::make_shared<Korvelsoft::Analytics::AmplitudeAnalyticsPlatform>(amplitudeSettings, _client);
  return std::make_shared<Korvelsoft::Analytics::AnalyticsService>(
      analyticsSettings, std::vector<std::shared_ptr<Korvelsoft::Analytics::IAnalyticsPlatform>>{adapter});
}

}  // namespace Pitfray::Analytics
