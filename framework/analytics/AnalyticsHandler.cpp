/*
 * Hands each call to the back-ends in list order and keeps a failure in one from stopping the
 * rest. Events and properties go to consenting platforms of one type, purchases to consenting
 * platforms of any type, and the start, frame, pause and quit calls to all of them without asking
 * for consent. Platform calls run inside Guarded, which logs a std::exception and carries on;
 * anything else thrown passes through.
 */
#include "framework/analytics/AnalyticsHandler.h"

#include "framework/analytics/PurchaseEventData.h"
#include "framework/logging/DevLog.h"

namespace Korvelsoft::Analytics {

AnalyticsHandler::AnalyticsHandler(const AnalyticsSettings* settings,
                                   std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms)
    : settings(settings), platforms(std::move(platforms)) {}

// Null entries are dropped here, so callers can use the pointers unchecked. They are borrowed from
// the platforms list and must not outlive it. No match gives an empty list, and the callers' loops
// then do nothing.
std::vector<IAnalyticsPlatform*> AnalyticsHandler::OfType(PlatformType type) const {
  std::vector<IAnalyticsPlatform*> selected;
  for (const auto& platform : platforms)
    if (platform && platform->Type() == type) selected.push_back(platform.get());
  return selected;
}

void AnalyticsHandler::LogPlatformError(const IAnalyticsPlatform& platform, const std::exception& e) const {
  DevLog::LogError(LOG_CATEGORY, platform.ToString() + ": " + e.what());
}

void AnalyticsHandler::SendEvent(const std::string& name, const AnalyticsData* data, PlatformType type) {
  for (IAnalyticsPlatform* platform : OfType(type)) {
    // Asked anew for every send, so withdrawn consent takes effect from the next event.
    if (!platform->HasConsent()) continue;
    // Logged before the call, so the line shows an attempt and not a delivery.
    LogAnalyticsEvent("Sending '" + name + "' event to", {platform});
    Guarded(*platform, [&] { platform->SendEvent(name, data); });
  }
}

void AnalyticsHandler::SetProperty(const std::string& name, const AnalyticsValue& value, PlatformType type) {
  for (IAnalyticsPlatform* platform : OfType(type)) {
    if (!platform->HasConsent()) continue;
    LogAnalyticsEvent("Setting '" + name + "' property for", {platform});
    Guarded(*platform, [&] { platform->SetProperty(name, value); });
  }
}

void AnalyticsHandler::SendPurchaseEvent(const PurchaseEventData* purchaseData) {
  if (!purchaseData) {
    DevLog::LogError(LOG_CATEGORY, "Purchase event data is null, won't send event.");
    return;
  }
  // The record has logged why when it was made.
  if (!purchaseData->isValid) return;
  std::vector<IAnalyticsPlatform*> all;
  for (const auto& platform : platforms)
    if (platform) all.push_back(platform.get());
  // The list is logged before consent is checked, so the line also names platforms that the loop
  // below skips.
  LogAnalyticsEvent("Sending purchase event to", all);
  for (IAnalyticsPlatform* platform : all) {
    if (!platform->HasConsent()) continue;
    Guarded(*platform, [&] { platform->SendPurchaseEvent(*purchaseData); });
  }
}

// Runs without consent on purpose of order: the service initializes the platforms first and passes
// the consent state right after.
void AnalyticsHandler::InitializePlatforms() {
  for (const auto& platform : platforms)
    if (platform) Guarded(*platform, [&] { platform->Initialize(); });
}

// There is no consent check because this call is what gives or withdraws it.
void AnalyticsHandler::SetTrackingStates(bool state, PlatformType type) {
  const std::vector<IAnalyticsPlatform*> selected = OfType(type);
  LogAnalyticsEvent("Setting tracking state for", selected);
  for (IAnalyticsPlatform* platform : selected)
    Guarded(*platform, [&] { platform->SetTrackingState(state); });
}

void AnalyticsHandler::UpdatePlatforms() {
  for (const auto& platform : platforms)
    if (platform) Guarded(*platform, [&] { platform->Update(); });
}

void AnalyticsHandler::PausePlatforms(bool paused) {
  for (const auto& platform : platforms)
    if (platform) Guarded(*platform, [&] { platform->OnApplicationPause(paused); });
}

void AnalyticsHandler::ShutdownPlatforms() {
  for (const auto& platform : platforms)
    if (platform) Guarded(*platform, [&] { platform->Shutdown(); });
}

void AnalyticsHandler::LogAnalyticsEvent(const std::string& message,
                                         const std::vector<IAnalyticsPlatform*>& list) const {
  // With null settings or the switch off nothing is logged, though callers have already built the
  // message by then.
  if (!settings || !settings->LogAnalyticsEvents()) return;
  std::string text = "[Analytics] " + message + " ";
  for (size_t i = 0; i < list.size(); ++i) {
    // The separator goes before each name but the first, so platforms A and B read "A, B.".
    if (i) text += ", ";
    text += list[i]->ToString();
  }
  text += ".";
  DevLog::Log(LOG_CATEGORY, text);
}

}  // namespace Korvelsoft::Analytics
