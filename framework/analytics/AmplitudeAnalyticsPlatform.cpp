/*
 * Passes analytics calls on to the Amplitude client once a set of gates lets them through.
 * Initialize picks the tracking switch for the running system and starts the client; events,
 * properties and revenue then go through MaySend and a check for a client before their values are
 * converted. A purchase takes that path twice, first as a named event and then as a revenue
 * record. Consent is not part of MaySend: it is stored for HasConsent and forwarded to the client.
 */
#include "framework/analytics/AmplitudeAnalyticsPlatform.h"

#include <stdexcept>
#include <type_traits>

#include "framework/analytics/AnalyticsService.h"
#include "framework/analytics/PurchaseEventData.h"
#include "framework/logging/DevLog.h"
#include "platform/engine/Application.h"
#include "platform/net/AmplitudeClient.h"

namespace Korvelsoft::Analytics {

using Engine::PropertyValue;

AmplitudeAnalyticsPlatform::AmplitudeAnalyticsPlatform(const AmplitudeSettings* settings,
                                                       std::shared_ptr<Engine::AmplitudeClient> amp)
    : settings(settings), amp(std::move(amp)) {}

void AmplitudeAnalyticsPlatform::LogMessage(Engine::LogType log, std::string_view message) {
  switch (log) {
    case Engine::LogType::Error:
      DevLog::LogError(LOG_CATEGORY, message);
      return;
    case Engine::LogType::Warning:
      DevLog::LogWarning(LOG_CATEGORY, message);
      return;
    case Engine::LogType::Log:
      DevLog::Log(LOG_CATEGORY, message);
      return;
    default:
      throw std::out_of_range("log");
  }
}

// The tracking switch is read before the check for a repeated call, so a second call still picks
// up changed settings but does not start the client again.
void AmplitudeAnalyticsPlatform::Initialize() {
  // Without settings _isInitialized stays false, so later sends stop in MaySend with a warning.
  if (!settings) {
    LogMessage(Engine::LogType::Error, MISSING_AMPLITUDE_SETTINGS);
    return;
  }
  switch (Engine::Application::platform()) {
    case Engine::RuntimePlatform::Android:
      _startTracking = settings->trackOnAndroid;
      break;
    case Engine::RuntimePlatform::IPhonePlayer:
      _startTracking = settings->trackOnIos;
      break;
    case Engine::RuntimePlatform::LinuxPlayer:
      _startTracking = settings->trackOnDesktop;
      break;
    // The switch keeps its value, which is false from the start, so nothing is sent on an unlisted
    // system.
    case Engine::RuntimePlatform::Other:
      break;
  }
  if (_isInitialized) {
    LogMessage(Engine::LogType::Warning, ALREADY_INITIALIZED);
    return;
  }
  if (amp) {
    // Logging and session events are set before Init so that they are in place when the client
    // starts.
    amp->SetLogging(false);
    amp->TrackSessionEvents(settings->trackSessionEvents);
    amp->Init(settings->ApiKey());
  }
  // Set even when there is no client, so the gates behave the same with or without one.
  _isInitialized = true;
}

// The order decides what gets logged: an uninitialized adapter warns, a switched-off system stays
// silent, and only after both is an empty name an error. With tracking off, an empty name
// therefore goes unreported.
bool AmplitudeAnalyticsPlatform::MaySend(const std::string& name) {
  if (!_isInitialized) {
    LogMessage(Engine::LogType::Warning, HAVE_NOT_INITIALIZED);
    return false;
  }
  if (!_startTracking) return false;
  if (name.empty()) {
    LogMessage(Engine::LogType::Error, MISSING_KEY);
    return false;
  }
  return true;
}

// The visitor picks a branch by the exact stored type at compile time, so a new alternative in
// AnalyticsValue without a branch here fails to build instead of being dropped at run time.
std::optional<PropertyValue> AmplitudeAnalyticsPlatform::PropertyValueOf(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> std::optional<PropertyValue> {
        using T = std::decay_t<decltype(v)>;
        // Small integers widen to Int, while uint32_t needs Long because 4294967295 does not fit
        // an int32_t. A uint64_t ends as a float, which holds whole numbers exactly only up to
        // 16777216, so 16777217 arrives as 16777216. A Decimal travels as its text and keeps its
        // digits.
        if constexpr (std::is_same_v<T, std::monostate>)
          return PropertyValue::Null();
        else if constexpr (std::is_same_v<T, bool>)
          return PropertyValue::Bool(v);
        else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                           std::is_same_v<T, unsigned char> || std::is_same_v<T, int16_t> ||
                           std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t>)
          return PropertyValue::Int(static_cast<int32_t>(v));
        else if constexpr (std::is_same_v<T, uint32_t> || std::is_same_v<T, int64_t>)
          return PropertyValue::Long(static_cast<int64_t>(v));
        else if constexpr (std::is_same_v<T, uint64_t>)
          return PropertyValue::Float(static_cast<float>(static_cast<double>(v)));
        else if constexpr (std::is_same_v<T, float>)
          return PropertyValue::Float(v);
        else if constexpr (std::is_same_v<T, double>)
          return PropertyValue::Double(v);
        else if constexpr (std::is_same_v<T, Decimal>)
          return PropertyValue::String(v.text);
        else if constexpr (std::is_same_v<T, DateTime>)
          return PropertyValue::Long(v.ticks);
        else if constexpr (std::is_same_v<T, std::string>)
          return PropertyValue::String(v);
        else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
          // The strings keep their order, and an empty vector gives an empty list, not a null.
          std::vector<PropertyValue> items;
          items.reserve(v.size());
          for (const std::string& item : v) items.push_back(PropertyValue::String(item));
          return PropertyValue::List(std::move(items));
        } else
          static_assert(!sizeof(T), "every analytics value has a client type");
      },
      value);
}

// Null data sends the bare name, while data with no entries still sends an empty property list.
void AmplitudeAnalyticsPlatform::SendEvent(const std::string& name, const AnalyticsData* data) {
  if (!MaySend(name) || !amp) return;
  if (!data) {
    amp->LogEvent(name);
    return;
  }
  Engine::PropertyList properties;
  for (const auto& [key, value] : *data)
    if (std::optional<PropertyValue> converted = PropertyValueOf(value))
      properties.Set(key, std::move(*converted));
  amp->LogEvent(name, properties);
}

void AmplitudeAnalyticsPlatform::SetProperty(const std::string& name, const AnalyticsValue& value) {
  if (!MaySend(name) || !amp) return;
  // An empty value removes the property from the user here; inside an event the same value is sent
  // as an explicit null.
  if (std::holds_alternative<std::monostate>(value)) {
    amp->UnsetUserProperty(name);
    return;
  }
  // A user property is one value; a list is not among the client's property types.
  if (std::holds_alternative<std::vector<std::string>>(value)) return;
  if (std::optional<PropertyValue> converted = PropertyValueOf(value)) amp->SetUserProperty(name, *converted);
}

// The event goes first. If building or sending it throws, the exception leaves this method before
// LogRevenue runs, and the calling handler logs it.
void AmplitudeAnalyticsPlatform::SendPurchaseEvent(const PurchaseEventData& purchaseData) {
  SendInAppPurchaseEvent(purchaseData);
  LogRevenue(purchaseData);
}

void AmplitudeAnalyticsPlatform::SendInAppPurchaseEvent(const PurchaseEventData& p) {
  AnalyticsData data;
  data.Add("Price", p.price);
  data.Add("Product_ID", p.productId.value_or(""));
  data.Add("Quantity", int32_t{p.quantity});
  // This is the total for the whole purchase: a price of 2 and a quantity of 3 give 6, which is
  // then multiplied by the correction factor.
  data.Add("Revenue", (p.price * p.quantity) * AnalyticsService::REVENUE_CORRECTION);
  data.Add("Currency_Code", p.currencyCode.value_or(""));
  data.Add("Offer", p.additionalInfo.has_value());
  // A key that repeats one above throws; the handler logs it.
  if (p.additionalInfo)
    for (const auto& [key, value] : *p.additionalInfo) data.Add(key, value);
  SendEvent(IN_APP_PURCHASE, &data);
}

// Since the gates run again here, a purchase on an uninitialized adapter logs the warning twice,
// once for the event and once for the revenue.
void AmplitudeAnalyticsPlatform::LogRevenue(const PurchaseEventData& p) {
  // The same gates as any send: a revenue record is an event too.
  if (!MaySend(IN_APP_PURCHASE) || !amp) return;
  Engine::AmplitudeRevenue revenue;
  revenue.productId = p.productId.value_or("");
  revenue.quantity = p.quantity;
  // The correction goes on the unit price because the quantity travels in its own field. With a
  // price of 2 and a quantity of 3 the record holds 2 times the factor and 3, not the total the
  // event carries.
  revenue.price = p.price * AnalyticsService::REVENUE_CORRECTION;
  revenue.revenueType = p.revenueType.value_or("");
  // The cast gives null for a missing receipt and for any other receipt type, so such purchases
  // are recorded without receipt fields.
  if (const auto* google = dynamic_cast<const GooglePlayReceipt*>(p.receipt.get());
      google && google->googlePlayReceipt) {
    revenue.receipt = google->googlePlayReceipt->purchaseData;
    revenue.receiptSignature = google->googlePlayReceipt->dataSignature;
  }
  revenue.properties.Set("Currency_Code", PropertyValue::String(p.currencyCode.value_or("")));
  amp->LogRevenue(revenue);
}

void AmplitudeAnalyticsPlatform::SetTrackingState(bool state) {
  // Has to be worked out before the flag is overwritten. Only a change from true to false counts,
  // so passing false again, as a repeated stop without consent does, leaves the device id alone.
  const bool withdrawn = _hasConsent && !state;
  _hasConsent = state;
  if (!amp) return;
  amp->SetTrackingState(state);
  // What was sent under the old id stays with it; from now on the device is someone new.
  if (withdrawn) amp->RegenerateDeviceId();
}

void AmplitudeAnalyticsPlatform::Update() {
  if (amp) amp->Update();
}

// Without a client the pause is ignored, as are Update and Shutdown.
void AmplitudeAnalyticsPlatform::OnApplicationPause(bool paused) {
  if (!amp) return;
  if (paused)
    amp->OnPause();
  else
    amp->OnResume();
}

void AmplitudeAnalyticsPlatform::Shutdown() {
  if (amp) amp->Shutdown();
}

}  // namespace Korvelsoft::Analytics
