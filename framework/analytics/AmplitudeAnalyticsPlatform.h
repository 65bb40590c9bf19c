#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/analytics/AmplitudeSettings.h"
#include "framework/analytics/IAnalyticsPlatform.h"
#include "platform/engine/Debug.h"
#include "platform/net/PropertyValue.h"

namespace Engine {
class AmplitudeClient;
}

namespace Korvelsoft::Analytics {

// The analytics back-end on the Amplitude client. Adds its own gates (initialized once, sending
// switched on for the running system, non-empty names), maps values to the client's types and
// turns a purchase into an "In_App_Purchase" event and a revenue record.
//
// The consent flag is the client's too: without it the client records and sends nothing, and
// withdrawing it deletes what is queued and gives the device a new id.
class AmplitudeAnalyticsPlatform : public IAnalyticsPlatform {
 public:
  static constexpr const char* MISSING_AMPLITUDE_SETTINGS = "Missing Settings";
  static constexpr const char* MISSING_KEY = "Missing Key";
  static constexpr const char* ALREADY_INITIALIZED = "Already initialized";
  static constexpr const char* HAVE_NOT_INITIALIZED = "Have not been initialized";
  static constexpr const char* LOG_CATEGORY = "Amplitude";
  static constexpr const char* IN_APP_PURCHASE = "In_App_Purchase";

  // `amp` may be null (no API key): the gates still run and nothing goes anywhere. Both must
  // outlive the adapter's use.
  AmplitudeAnalyticsPlatform(const AmplitudeSettings* settings, std::shared_ptr<Engine::AmplitudeClient> amp);

  void Initialize() override;
  void SendEvent(const std::string& name, const AnalyticsData* data) override;
  void SetProperty(const std::string& name, const AnalyticsValue& value) override;
  void SendPurchaseEvent(const PurchaseEventData& purchaseData) override;
  void SetTrackingState(bool state) override;
  bool HasConsent() const override { return _hasConsent; }
  PlatformType Type() const override { return PlatformType::Standard; }
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void Shutdown() override;

  void SendInAppPurchaseEvent(const PurchaseEventData& purchaseData);
  void LogRevenue(const PurchaseEventData& purchaseData);

  // Error, Warning and Log go to DevLog; any other type throws std::out_of_range naming "log".
  static void LogMessage(Engine::LogType log, std::string_view message);

  // The client's type for a value: none for a type it has no use for.
  static std::optional<Engine::PropertyValue> PropertyValueOf(const AnalyticsValue& value);

  bool isInitialized() const { return _isInitialized; }
  bool startTracking() const { return _startTracking; }

  const AmplitudeSettings* settings;
  const std::shared_ptr<Engine::AmplitudeClient> amp;

 private:
  // The checks every send makes; false when it must stop.
  bool MaySend(const std::string& name);

  bool _isInitialized = false;
  bool _startTracking = false;
  bool _hasConsent = false;
};

}  // namespace Korvelsoft::Analytics
