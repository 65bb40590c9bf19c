/*
 * Decides when analytics calls reach the back-ends and keeps those informed of the user's consent.
 * Initialize must come first: it subscribes to consent changes and sets the flag that
 * StartTracking and StopTracking check. StartTracking then initializes the platforms and opens the
 * isTracking gate that sends have to pass. Consent runs beside that gate: the current GDPR answer
 * is pushed to the platforms on initialization, on start, on stop and on each GDPR change.
 */
#include "framework/analytics/AnalyticsService.h"

#include <stdexcept>

#include "framework/consent/UserConsentService.h"
#include "framework/core/Core.h"

namespace Korvelsoft::Analytics {
namespace {

// Called from the initializer list, so a null pointer throws before the handler is built on it.
const AnalyticsSettings* Required(const AnalyticsSettings* settings) {
  if (!settings) throw std::invalid_argument("settings");
  return settings;
}

}  // namespace

// The handler takes settings, and the play time tracker takes the handler and the standard
// properties. Members are initialized in declaration order, so the class has to declare them in
// this sequence.
AnalyticsService::AnalyticsService(const AnalyticsSettings* given,
                                   std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms)
    : settings(Required(given)),
      handler(settings, std::move(platforms)),
      standardEvents(*this),
      standardProperties(*this),
      playTimeTracker(handler, standardProperties) {}

// With no settings given, a default set is created and owned by the service.
AnalyticsService::AnalyticsService(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms)
    : AnalyticsService(std::make_unique<AnalyticsSettings>(), std::move(platforms)) {}

// The parameter is empty after the move, so settings must be taken from _ownedSettings, which
// therefore has to be declared before it.
AnalyticsService::AnalyticsService(std::unique_ptr<AnalyticsSettings> owned,
                                   std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms)
    : _ownedSettings(std::move(owned)),
      settings(_ownedSettings.get()),
      handler(settings, std::move(platforms)),
      standardEvents(*this),
      standardProperties(*this),
      playTimeTracker(handler, standardProperties) {}

// The consent service may go first (services are destroyed in their order); the subscription
// only has to stop reaching this one.
AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::Initialize() {
  if (!settings) return;
  Core* core = Core::Instance();
  if (!core) throw std::runtime_error("Core instance could not be found!");
  userConsentService = Core::GetService<UserConsent::UserConsentService>();
  if (!userConsentService)
    throw std::runtime_error("the consent service must be configured before the analytics service");
  // The callback holds only a weak pointer to _alive. Once this service is gone the lock fails,
  // and a later consent change does not touch the dangling this.
  userConsentService->SubscribeConsentChanged(
      [this, alive = std::weak_ptr<const bool>(_alive)](UserConsent::ConsentTypes type) {
        if (alive.lock()) OnConsentChanged(type);
      });
  // Reached only when the core and the consent service were found; a throw above leaves the
  // service uninitialized.
  _isInitialized = true;
  core->save.RegisterSaveGameHandler(standardProperties);
  // The consent may have been loaded before this service listened.
  SetTrackingState(GdprAccepted());
}

void AnalyticsService::Disable() {
  // The old flag is saved before it is cleared, so a second Disable does not shut the platforms
  // down again.
  const bool wasInitialized = _isInitialized;
  _isInitialized = false;
  isTracking = false;
  if (wasInitialized) handler.ShutdownPlatforms();
}

void AnalyticsService::Update() {
  if (_isInitialized) handler.UpdatePlatforms();
}

void AnalyticsService::OnApplicationPause(bool paused) {
  if (_isInitialized) handler.PausePlatforms(paused);
}

// A missing consent service and any status other than Accepted both count as no consent.
bool AnalyticsService::GdprAccepted() const {
  return userConsentService && userConsentService->GdprAccepted() == UserConsent::ConsentStatus::Accepted;
}

void AnalyticsService::StartTracking() {
  if (!_isInitialized) return;
  isTracking = true;
  standardProperties.CheckSession();
  // Platforms are initialized before they are told the consent state. A repeated start initializes
  // them again, which the Amplitude adapter answers with a warning.
  handler.InitializePlatforms();
  SetTrackingState(GdprAccepted());
}

void AnalyticsService::StopTracking() {
  if (!_isInitialized) return;
  isTracking = false;
  // The platforms keep the consent-derived flag: the switch alone stops the sends.
  SetTrackingState(GdprAccepted());
}

// Depends on initialization and not on isTracking, so the tracker is still updated while tracking
// is stopped.
void AnalyticsService::UpdatePlayTime(float deltaTime) {
  if (_isInitialized) playTimeTracker.Update(deltaTime);
}

// While tracking is off the event is dropped, not kept for later.
void AnalyticsService::SendCustomEvent(const std::string& name, const AnalyticsData* data) {
  if (isTracking) handler.SendEvent(name, data, PlatformType::Standard);
}

void AnalyticsService::SendSpecialEvent(const std::string& name, const AnalyticsData* data) {
  if (isTracking) handler.SendEvent(name, data, PlatformType::Special);
}

void AnalyticsService::SetProperty(const std::string& name, const AnalyticsValue& value) {
  if (isTracking) handler.SetProperty(name, value, PlatformType::Standard);
}

// Takes no platform type, since the handler offers a purchase to standard and special platforms
// alike.
void AnalyticsService::SendPurchaseEvent(const PurchaseEventData* purchaseData) {
  if (isTracking) handler.SendPurchaseEvent(purchaseData);
}

// The handler selects by type, so each type needs its own call; a new PlatformType would have to
// be added here to receive consent.
void AnalyticsService::SetTrackingState(bool state) {
  handler.SetTrackingStates(state, PlatformType::Standard);
  handler.SetTrackingStates(state, PlatformType::Special);
}

// The callback says only which consent changed, so the status is read again from the consent
// service.
void AnalyticsService::OnConsentChanged(UserConsent::ConsentTypes consentType) {
  if (consentType != UserConsent::ConsentTypes::GDPR) return;
  SetTrackingState(GdprAccepted());
}

}  // namespace Korvelsoft::Analytics
