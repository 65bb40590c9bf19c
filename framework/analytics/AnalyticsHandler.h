#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/analytics/AnalyticsSettings.h"
#include "framework/analytics/IAnalyticsPlatform.h"

namespace Korvelsoft::Analytics {

// Fans events, properties and purchases out to the configured back-ends. A back-end that throws
// is logged and the others still get their call: analytics never stops the game.
class AnalyticsHandler {
 public:
  static constexpr const char* LOG_CATEGORY = "AnalyticsCore";

  AnalyticsHandler(const AnalyticsSettings* settings,
                   std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms);

  // To the platforms of that type that have consent, in order.
  void SendEvent(const std::string& name, const AnalyticsData* data, PlatformType type);
  void SetProperty(const std::string& name, const AnalyticsValue& value, PlatformType type);
  // To the one platform that is a T, if it has consent. None or more than one is a usage error
  // (std::logic_error).
  template <class T>
  void SendEventToPlatform(const std::string& name, const AnalyticsData* data) {
    IAnalyticsPlatform& platform = Single<T>();
    if (!platform.HasConsent()) return;
    LogAnalyticsEvent("Sending '" + name + "' event to", {&platform});
    Guarded(platform, [&] { platform.SendEvent(name, data); });
  }
  template <class T>
  void SetPropertyToPlatform(const std::string& name, const AnalyticsValue& value) {
    IAnalyticsPlatform& platform = Single<T>();
    if (!platform.HasConsent()) return;
    LogAnalyticsEvent("Setting '" + name + "' property for", {&platform});
    Guarded(platform, [&] { platform.SetProperty(name, value); });
  }
  // To every platform with consent, whatever its type; null or invalid data goes nowhere.
  void SendPurchaseEvent(const PurchaseEventData* purchaseData);
  void InitializePlatforms();
  void SetTrackingStates(bool state, PlatformType type);
  // The back-ends' own frame, pause and quit.
  void UpdatePlatforms();
  void PausePlatforms(bool paused);
  void ShutdownPlatforms();

  // "[Analytics] <message> <platform>, <platform>." as a Log line, when the settings ask for it.
  void LogAnalyticsEvent(const std::string& message, const std::vector<IAnalyticsPlatform*>& platforms) const;

  const AnalyticsSettings* settings;
  const std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms;

 private:
  template <class T>
  IAnalyticsPlatform& Single() {
    IAnalyticsPlatform* found = nullptr;
    for (const auto& platform : platforms) {
      if (dynamic_cast<T*>(platform.get())) {
        if (found) throw std::logic_error("Sequence contains more than one matching element");
        found = platform.get();
      }
    }
    if (!found) throw std::logic_error("Sequence contains no matching element");
    return *found;
  }
  template <class F>
  void Guarded(IAnalyticsPlatform& platform, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      LogPlatformError(platform, e);
    }
  }
  void LogPlatformError(const IAnalyticsPlatform& platform, const std::exception& e) const;
  std::vector<IAnalyticsPlatform*> OfType(PlatformType type) const;
};

}  // namespace Korvelsoft::Analytics
