#pragma once
#include "platform/engine/Component.h"

namespace Korvelsoft::Analytics {
class AnalyticsService;
}

namespace Pitfray::Analytics {

// In every level scene: feeds each frame's time into the service's play time, and the
// application's pause and resume into its back-ends.
class AnalyticsTimeTracker : public Engine::Component {
 protected:
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  Korvelsoft::Analytics::AnalyticsService* _analytics = nullptr;
};

}  // namespace Pitfray::Analytics
