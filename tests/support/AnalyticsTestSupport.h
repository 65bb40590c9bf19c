/*
 * Supplies a recording analytics back-end and a fixture that starts a Core with the consent and
 * analytics services. A test adds platforms and adjusts the settings first, then calls
 * StartAnalytics, and afterwards reads what each RecordingPlatform wrote down. The fixture's time
 * is the field now, which the test moves by hand.
 */
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/analytics/IAnalyticsPlatform.h"
#include "framework/analytics/PurchaseEventData.h"
#include "framework/consent/UserConsentService.h"
#include "framework/consent/UserConsentServiceCreator.h"

namespace AnalyticsTest {

// A back-end that writes down every call it gets ("SendEvent Level_Started").
class RecordingPlatform : public Korvelsoft::Analytics::IAnalyticsPlatform {
 public:
  explicit RecordingPlatform(
      Korvelsoft::Analytics::PlatformType type = Korvelsoft::Analytics::PlatformType::Standard,
      std::string name = "Recording")
      : type(type), name(std::move(name)) {}

  void Initialize() override { Call("Initialize"); }
  void SendEvent(const std::string& event, const Korvelsoft::Analytics::AnalyticsData* data) override {
    Call("SendEvent " + event);
    // An event without data leaves lastData as it was, so it may still hold the data of an earlier
    // event.
    if (data) lastData = *data;
  }
  void SetProperty(const std::string& property, const Korvelsoft::Analytics::AnalyticsValue& value) override {
    Call("SetProperty " + property);
    lastValue = value;
  }
  void SendPurchaseEvent(const Korvelsoft::Analytics::PurchaseEventData& p) override {
    // A purchase without a product id is recorded as "Purchase " with nothing after the space.
    Call("Purchase " + p.productId.value_or(""));
  }
  void SetTrackingState(bool state) override {
    // Kept out of calls and unaffected by throws, so consent changes neither disturb the expected
    // call list nor fail.
    consent = state;
    trackingStates.push_back(state);
  }
  bool HasConsent() const override { return consent; }
  Korvelsoft::Analytics::PlatformType Type() const override { return type; }
  std::string ToString() const override { return name; }
  void Update() override { ++updates; }
  void Shutdown() override { Call("Shutdown"); }

  // Calls that count (not the consent ones), in order.
  std::vector<std::string> calls;
  std::vector<bool> trackingStates;
  Korvelsoft::Analytics::AnalyticsData lastData;
  Korvelsoft::Analytics::AnalyticsValue lastValue;
  bool consent = false;
  // When set, the calls that go through Call throw after being recorded. Update and
  // SetTrackingState still succeed.
  bool throws = false;
  int updates = 0;
  Korvelsoft::Analytics::PlatformType type;
  std::string name;

 private:
  void Call(const std::string& call) {
    // Recording comes before the throw, so a failed call still shows in the list. The caller's
    // last value or data is not updated in that case.
    calls.push_back(call);
    if (throws) throw std::runtime_error(name + " broke on " + call);
  }
};

// Makes the analytics service over the given platforms.
class AnalyticsCreator : public Korvelsoft::ServiceCreator {
 public:
  std::shared_ptr<Korvelsoft::IKorvelService> CreateService() override {
    // Takes the platforms gathered so far, so AddPlatform belongs before StartAnalytics.
    return std::make_shared<Korvelsoft::Analytics::AnalyticsService>(&settings, platforms);
  }
  Korvelsoft::Analytics::AnalyticsSettings settings;
  std::vector<std::shared_ptr<Korvelsoft::Analytics::IAnalyticsPlatform>> platforms;
};

// A Core with the consent service and the analytics service, in that order, on a clock the test
// sets (UTC ticks).
class AnalyticsFixture : public FrameworkTest::CoreFixture {
 protected:
  static constexpr int64_t START_TICKS = 639'000'000'000'000'000;  // in December 2025
  // One tick is 100 nanoseconds, so a second has 10,000,000 of them and a minute 600,000,000.
  static constexpr int64_t MINUTE = 60LL * 10'000'000;

  AnalyticsFixture() { consentCreator.settings = &consentSettings; }

  Korvelsoft::Analytics::AnalyticsService& StartAnalytics() {
    core = std::make_unique<Korvelsoft::Core>();
    // Storage, clock and creators are all put in place before Initialize, which brings up the
    // services that use them.
    core->save.Configure(storage, 120.0f);
    Korvelsoft::CheatResistantClock::Sources sources;
    // The lambdas read now at each call, so changing it moves the device time and the monotonic
    // time together, and the two never disagree.
    sources.deviceUtcTicks = [this] { return now; };
    sources.utcOffsetTicks = [] { return int64_t{0}; };
    sources.monotonicTicks = [this] { return now; };
    core->clock = Korvelsoft::CheatResistantClock(sources);
    // Consent comes first, to be there when analytics starts.
    core->serviceCreators = {&consentCreator, &analyticsCreator};
    core->Initialize();
    return *Korvelsoft::Core::GetService<Korvelsoft::Analytics::AnalyticsService>();
  }
  // Works only after StartAnalytics, which gives the Core its consent service. The result of the
  // lookup is dereferenced without a check.
  Korvelsoft::UserConsent::UserConsentService& Consent() {
    return *Korvelsoft::Core::GetService<Korvelsoft::UserConsent::UserConsentService>();
  }
  void SetGdpr(bool accepted) {
    Consent().SetConsentStatus(Korvelsoft::UserConsent::ConsentTypes::GDPR, accepted);
  }
  std::shared_ptr<RecordingPlatform> AddPlatform(
      Korvelsoft::Analytics::PlatformType type = Korvelsoft::Analytics::PlatformType::Standard,
      std::string name = "Recording") {
    auto platform = std::make_shared<RecordingPlatform>(type, std::move(name));
    analyticsCreator.platforms.push_back(platform);
    // The test shares ownership with the creator and can inspect the recorded calls through this
    // pointer.
    return platform;
  }

  int64_t now = START_TICKS;
  Korvelsoft::UserConsent::UserConsentSettings consentSettings;
  UserConsentServiceCreator consentCreator;
  AnalyticsCreator analyticsCreator;
};

}  // namespace AnalyticsTest
