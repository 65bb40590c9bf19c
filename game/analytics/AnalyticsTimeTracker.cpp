#include "game/analytics/AnalyticsTimeTracker.h"

#include "framework/analytics/AnalyticsService.h"
#include "game/analytics/FindService.h"
#include "platform/engine/Time.h"

namespace Pitfray::Analytics {

void AnalyticsTimeTracker::Start() {
  // Without a running framework (a level played on its own) there is nothing to feed.
  _analytics = FindService<Korvelsoft::Analytics::AnalyticsService>();
}

void AnalyticsTimeTracker::Update() {
  if (_analytics) _analytics->UpdatePlayTime(Engine::Time::deltaTime());
}

void AnalyticsTimeTracker::OnApplicationPause(bool paused) {
  if (_analytics) _analytics->OnApplicationPause(paused);
}

}  // namespace Pitfray::Analytics
