#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/AnalyticsHandler.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/analytics/PlayTimeTracker.h"
#include "framework/analytics/StandardEvents.h"
#include "framework/analytics/StandardProperties.h"
#include "framework/consent/UserConsentData.h"
#include "framework/core/IKorvelService.h"

namespace Korvelsoft::UserConsent {
class UserConsentService;
}

namespace Korvelsoft::Analytics {

// The framework's analytics facade. Three gates decide whether anything leaves the device: the
// tracking switch (StartTracking / StopTracking), each platform's consent flag (the user's GDPR
// answer, re-applied whenever it changes or is loaded) and each platform's own readiness.
//
// Every frame it lets the back-ends do their own work (a background uploader's log lines); at
// quit (Disable) it shuts them down.
class AnalyticsService : public IKorvelService, public IUpdatable {
  // First: the default settings must exist before the members that keep a pointer to them.
  std::unique_ptr<AnalyticsSettings> _ownedSettings;

 public:
  static constexpr const char* PROPERTIES_SAVE_KEY = "AnalyticsProperties";
  static constexpr double REVENUE_CORRECTION = 0.7;
  static constexpr const char* LOG_CATEGORY = "AnalyticsCore";

  // Throws std::invalid_argument naming "settings" when there are none. The settings must
  // outlive the service.
  AnalyticsService(const AnalyticsSettings* settings,
                   std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms);
  // With default settings of its own.
  explicit AnalyticsService(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms);
  ~AnalyticsService() override;
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // Finds the consent service (which must be configured before this one in the same Core; its
  // absence fails the start-up), follows its GDPR answer and registers the standard properties'
  // save section. The platforms are initialized by StartTracking.
  void Initialize() override;
  // Tracking off; the platforms are shut down (the application is quitting).
  void Disable() override;
  bool IsInitialized() const override { return _isInitialized; }
  void Update() override;
  // The application's pause (true) and resume (false), passed to the platforms.
  void OnApplicationPause(bool paused);

  void StartTracking();
  void StopTracking();
  // Only while initialized: the seconds of one frame into the play time.
  void UpdatePlayTime(float deltaTime);

  // While tracking; ignored silently otherwise.
  void SendCustomEvent(const std::string& name, const AnalyticsData* data = nullptr);
  void SendCustomEvent(const std::string& name, const AnalyticsData& data) { SendCustomEvent(name, &data); }
  void SendSpecialEvent(const std::string& name, const AnalyticsData* data = nullptr);
  void SetProperty(const std::string& name, const AnalyticsValue& value);
  void SendPurchaseEvent(const PurchaseEventData* purchaseData);
  template <class T>
  void SendCustomEventToPlatform(const std::string& name, const AnalyticsData* data = nullptr) {
    if (isTracking) handler.SendEventToPlatform<T>(name, data);
  }
  template <class T>
  void SetPropertyToPlatform(const std::string& name, const AnalyticsValue& value) {
    if (isTracking) handler.SetPropertyToPlatform<T>(name, value);
  }
  template <class T>
  void SetPropertyToSpecificPlatform(const std::string& name, const AnalyticsValue& value) {
    SetPropertyToPlatform<T>(name, value);
  }

  void SetTrackingState(bool state);
  // GDPR answers set the platforms' consent; age-restriction answers change nothing.
  void OnConsentChanged(UserConsent::ConsentTypes consentType);

  bool IsTracking() const { return isTracking; }

  const AnalyticsSettings* settings;
  AnalyticsHandler handler;
  StandardEvents standardEvents;
  StandardProperties standardProperties;
  PlayTimeTracker playTimeTracker;
  bool isTracking = false;
  UserConsent::UserConsentService* userConsentService = nullptr;

 private:
  bool GdprAccepted() const;

  AnalyticsService(std::unique_ptr<AnalyticsSettings> owned,
                   std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms);

  bool _isInitialized = false;
  // Expires with the service, and with it the consent service's handler.
  std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace Korvelsoft::Analytics
