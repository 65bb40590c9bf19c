#pragma once
#include <string>

#include "framework/analytics/AmplitudeSettings.h"
#include "framework/analytics/AnalyticsSettings.h"

namespace Pitfray::Analytics {

// The game's settings for the analytics service; it adds nothing to the framework's.
class GameAnalyticsSettings : public Korvelsoft::Analytics::AnalyticsSettings {};

// content/settings/analytics.json: `logAnalyticsEvents` and `amplitude`.
struct AnalyticsContent {
  GameAnalyticsSettings analytics;
  Korvelsoft::Analytics::AmplitudeSettings amplitude;
};

// Reads the file and lets PITFRAY_AMPLITUDE_KEY and PITFRAY_AMPLITUDE_SERVER replace the key and
// the server. Throws Engine::ContentError naming `display`, the member (or the variable) and the
// reason, never the key.
AnalyticsContent LoadAnalyticsContent(const std::string& path, const std::string& display);

}  // namespace Pitfray::Analytics
