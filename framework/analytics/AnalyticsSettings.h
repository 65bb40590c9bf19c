#pragma once

namespace Engine {
class ContentNode;
}

namespace Korvelsoft::Analytics {

// The analytics service's settings asset; the game's own settings type derives from it.
class AnalyticsSettings {
 public:
  virtual ~AnalyticsSettings() = default;

  bool logAnalyticsEvents = true;

  // Analytics log lines are written only in debug builds.
  bool LogAnalyticsEvents() const;
};

// Reads `logAnalyticsEvents` (optional, a boolean) of `node` into `settings`; other members are
// the caller's to allow. Throws Engine::ContentError.
void ReadAnalyticsSettings(const Engine::ContentNode& node, AnalyticsSettings& settings);

}  // namespace Korvelsoft::Analytics
