#pragma once
#include <string>

#include "framework/analytics/AnalyticsData.h"
#include "framework/analytics/AnalyticsValue.h"
#include "framework/analytics/PlatformType.h"

namespace Korvelsoft::Analytics {

class PurchaseEventData;

// One analytics back-end behind the analytics service.
class IAnalyticsPlatform {
 public:
  virtual ~IAnalyticsPlatform() = default;

  virtual void Initialize() = 0;
  // `data` may be null.
  virtual void SendEvent(const std::string& name, const AnalyticsData* data) = 0;
  // An absent value (std::monostate) removes the property.
  virtual void SetProperty(const std::string& name, const AnalyticsValue& value) = 0;
  virtual void SendPurchaseEvent(const PurchaseEventData& purchaseData) = 0;
  virtual void SetTrackingState(bool state) = 0;
  virtual bool HasConsent() const = 0;
  virtual PlatformType Type() const = 0;

  // How log lines name the platform: its type's full name unless it says otherwise.
  virtual std::string ToString() const;
  // For a back-end that works in the background: once a frame, at the application's pause and
  // resume, and once at quit.
  virtual void Update() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void Shutdown() {}
};

}  // namespace Korvelsoft::Analytics
