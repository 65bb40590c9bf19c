/*
 * Checks which calls the analytics service passes on to its platforms, and when. Recording
 * platforms note each call as text, so a test compares a whole ordered list and an extra call
 * fails it as surely as a missing one. Two switches are involved: StartTracking belongs to the
 * service, while consent is handed on to the platforms, and an ordinary event needs both.
 * Platforms are added before StartAnalytics, which brings up the service with its consent and save
 * services around it.
 */
#include "framework/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "platform/engine/Application.h"

using namespace Korvelsoft::Analytics;
using AnalyticsTest::AnalyticsFixture;
using Calls = std::vector<std::string>;

namespace {

const std::string kGoogleReceipt =
    R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"{\"json\":\"{\\\"orderId\\\":1}\",\"signature\":\"c2ln\"}"})";

// Passes the validation in the constructor, which matters because the service drops a record that
// is not valid.
PurchaseEventData ValidPurchase() {
  return PurchaseEventData(0.99, std::string("coins_100"), 1, std::string("coins"), std::string("EUR"),
                           kGoogleReceipt, std::optional<AnalyticsData>{});
}

class AnalyticsServiceTest : public AnalyticsFixture {};

TEST_F(AnalyticsServiceTest, NothingIsSentBeforeTrackingStartsEvenWithConsent) {
  auto platform = AddPlatform();
  AnalyticsService& analytics = StartAnalytics();
  SetGdpr(true);
  // Consent reaches the platform although tracking has not started, so the empty call list below
  // is due to the service's own switch.
  EXPECT_TRUE(platform->HasConsent());
  analytics.SendCustomEvent("Level_Started");
  analytics.SetProperty("Currency_Soft", int32_t{5});
  const PurchaseEventData purchase = ValidPurchase();
  analytics.SendPurchaseEvent(&purchase);
  EXPECT_TRUE(platform->calls.empty());
}

TEST_F(AnalyticsServiceTest, WithoutGdprConsentTrackingInitializesThePlatformsButSendsNothing) {
  auto platform = AddPlatform();
  AnalyticsService& analytics = StartAnalytics();
  analytics.StartTracking();
  analytics.SendCustomEvent("Level_Started");
  analytics.SetProperty("Currency_Soft", int32_t{5});
  // Starting to track initializes the platform whatever the consent; the event and the property
  // are what is held back.
  EXPECT_EQ(platform->calls, Calls{"Initialize"});
  EXPECT_FALSE(platform->HasConsent());

  // Every StartTracking initializes the platforms again; the adapter refuses the repeat itself.
  analytics.StartTracking();
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(platform->calls, (Calls{"Initialize", "Initialize"}));
}

TEST_F(AnalyticsServiceTest, ConsentGivenOrWithdrawnWhileTrackingTakesEffectAtOnce) {
  auto platform = AddPlatform();
  AnalyticsService& analytics = StartAnalytics();
  analytics.StartTracking();
  SetGdpr(true);
  analytics.SendCustomEvent("Level_Started");
  SetGdpr(false);
  analytics.SendCustomEvent("Level_Finished");
  // Level_Finished is missing because consent was withdrawn just before it, with no restart of
  // tracking in between.
  EXPECT_EQ(platform->calls, (Calls{"Initialize", "SendEvent Level_Started"}));

  // The age question leaves the platforms' consent alone.
  const size_t states = platform->trackingStates.size();
  Consent().SetConsentStatus(Korvelsoft::UserConsent::ConsentTypes::AgeRestricted, true);
  EXPECT_EQ(platform->trackingStates.size(), states);

  // StopTracking is the service's switch: the platforms keep their consent.
  SetGdpr(true);
  analytics.StopTracking();
  EXPECT_TRUE(platform->HasConsent());
  analytics.SendCustomEvent("Level_Started");
  // Still the two calls from before: consent is back, but the stopped service sends nothing.
  EXPECT_EQ(platform->calls.size(), 2u);
}

// A consent that arrives by loading the save, not by an answer, counts as well: stored consent at
// start-up, and a reload or an import that changes it later.
TEST_F(AnalyticsServiceTest, ConsentLoadedFromTheSaveIsFollowedTooAfterAReload) {
  // Stored before the start, since that is when the consent service loads its section. A
  // GdprAccepted of 1 loads as consent and the 0 used further down as refusal.
  StoreSection(Korvelsoft::UserConsent::UserConsentService::SAVE_KEY,
               std::string(R"({"GdprAccepted":1,"AgeRestrictedAccepted":-1})"));
  auto platform = AddPlatform();
  AnalyticsService& analytics = StartAnalytics();
  EXPECT_TRUE(platform->HasConsent());
  analytics.StartTracking();
  analytics.SendCustomEvent("Level_Started");
  EXPECT_EQ(platform->calls, (Calls{"Initialize", "SendEvent Level_Started"}));

  Korvelsoft::SaveDataWrapper denied{std::string(R"({"GdprAccepted":0,"AgeRestrictedAccepted":-1})"), 1};
  // Replaces the consent data directly, without SetConsentStatus, so the service has to react to
  // the load itself.
  Consent().ReloadSaveDataWrapper(&denied);
  EXPECT_FALSE(platform->HasConsent());
  analytics.SendCustomEvent("Level_Finished");
  EXPECT_EQ(platform->calls.size(), 2u);
}

TEST_F(AnalyticsServiceTest, EventsGoToTheirTypePurchasesToEveryPlatformWithConsent) {
  // One platform of each type, so that an event sent to the wrong type shows up in the other's
  // list.
  auto standard = AddPlatform(PlatformType::Standard, "Standard");
  auto special = AddPlatform(PlatformType::Special, "Special");
  AnalyticsService& analytics = StartAnalytics();
  analytics.StartTracking();
  SetGdpr(true);
  analytics.SendCustomEvent("Level_Started");
  analytics.SendSpecialEvent("Survey");
  const PurchaseEventData purchase = ValidPurchase();
  analytics.SendPurchaseEvent(&purchase);
  EXPECT_EQ(standard->calls, (Calls{"Initialize", "SendEvent Level_Started", "Purchase coins_100"}));
  EXPECT_EQ(special->calls, (Calls{"Initialize", "SendEvent Survey", "Purchase coins_100"}));

  // A null record is logged and goes no further; the call count at the end of the test covers this
  // case too.
  analytics.SendPurchaseEvent(nullptr);
  EXPECT_TRUE(log.Contains("Purchase event data is null, won't send event."));
  // A quantity of 0 is what makes this record invalid, as at least 1 is required.
  const PurchaseEventData invalid(1.0, std::string("coins"), 0, std::string("coins"), std::string("EUR"),
                                  kGoogleReceipt, std::optional<AnalyticsData>{});
  ASSERT_FALSE(invalid.isValid);
  analytics.SendPurchaseEvent(&invalid);
  // Initialize, one event and one purchase: neither the null nor the invalid record added a call.
  EXPECT_EQ(standard->calls.size(), 3u);
}

TEST_F(AnalyticsServiceTest, OnlyTheOnePlatformOfAClassGetsWhatIsSentToIt) {
  auto platform = AddPlatform();
  AnalyticsService& analytics = StartAnalytics();
  analytics.StartTracking();
  SetGdpr(true);
  // The target is picked by its class, given as the template argument, and not by its platform
  // type.
  analytics.SendCustomEventToPlatform<AnalyticsTest::RecordingPlatform>("Direct");
  analytics.SetPropertyToSpecificPlatform<AnalyticsTest::RecordingPlatform>("Segment", std::string("whales"));
  EXPECT_EQ(platform->calls, (Calls{"Initialize", "SendEvent Direct", "SetProperty Segment"}));
}

// Analytics never stops the game: a back-end that throws is logged, and the next still gets its
// call, for events and properties as for initialization and purchases.
TEST_F(AnalyticsServiceTest, APlatformThatThrowsIsLoggedAndTheNextStillGetsItsCall) {
  // Added ahead of the working one, so that an exception escaping the service's loop would cost
  // the second platform its call.
  auto broken = AddPlatform(PlatformType::Standard, "Broken");
  auto working = AddPlatform(PlatformType::Standard, "Working");
  broken->throws = true;
  AnalyticsService& analytics = StartAnalytics();
  analytics.StartTracking();
  SetGdpr(true);
  EXPECT_NO_THROW(analytics.SendCustomEvent("Level_Started"));
  EXPECT_NO_THROW(analytics.SetProperty("Currency_Soft", int32_t{3}));
  const PurchaseEventData purchase = ValidPurchase();
  EXPECT_NO_THROW(analytics.SendPurchaseEvent(&purchase));
  EXPECT_EQ(working->calls, (Calls{"Initialize", "SendEvent Level_Started", "SetProperty Currency_Soft",
                                   "Purchase coins_100"}));
  // The line starts with the platform's name, followed by the text of the exception it threw.
  EXPECT_TRUE(log.Contains("Broken: Broken broke on SendEvent Level_Started"));
  EXPECT_TRUE(log.Contains("Broken: Broken broke on SetProperty Currency_Soft"));
  EXPECT_TRUE(log.Contains("Broken: Broken broke on Initialize"));
}

TEST_F(AnalyticsServiceTest, TheLogLineNamesTheMessageAndThePlatforms) {
  auto platform = AddPlatform(PlatformType::Standard, "Korvelsoft::Analytics::Recording");
  AnalyticsService& analytics = StartAnalytics();
  analytics.StartTracking();
  SetGdpr(true);
  // Drops the lines from start-up and consent, leaving just what this one event writes.
  log.Clear();
  analytics.SendCustomEvent("Level_Started");
  // Written only in debug builds.
  EXPECT_EQ(log.Contains("[Analytics] Sending 'Level_Started' event to Korvelsoft::Analytics::Recording."),
            Engine::Application::isDebugBuild());
  // Changed while the service is running: the setting is looked up at each send, so no restart is
  // needed.
  analyticsCreator.settings.logAnalyticsEvents = false;
  log.Clear();
  analytics.SendCustomEvent("Level_Started");
  EXPECT_FALSE(log.ContainsSubstring("[Analytics]"));
}

TEST_F(AnalyticsServiceTest, WithoutTheConsentServiceTheStartUpFails) {
  AddPlatform();
  // Replaces the fixture's core with one whose only creator is the analytics one. The consent
  // service that it depends on is therefore never made, and initialization has to fail.
  core = std::make_unique<Korvelsoft::Core>();
  core->save.Configure(storage, 120.0f);
  core->serviceCreators = {&analyticsCreator};
  try {
    core->Initialize();
    FAIL() << "started";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Core Service failed to initialize: AnalyticsService");
  }
}

TEST_F(AnalyticsServiceTest, TheFrameReachesThePlatformsAndQuitShutsThemDown) {
  auto platform = AddPlatform();
  StartAnalytics();
  core->OnUpdate();
  core->OnUpdate();
  EXPECT_EQ(platform->updates, 2);
  Quit();
  // Tracking was never started, so there is no Initialize in the list. Frame updates are counted
  // apart from the calls, and Shutdown comes all the same.
  EXPECT_EQ(platform->calls, Calls{"Shutdown"});
}

TEST(AnalyticsServiceConstruction, SettingsAreRequired) {
  try {
    // Null settings are refused with the argument's name as the message. The constructor without
    // settings, used below, makes its own with logging on.
    AnalyticsService service(nullptr, {});
    FAIL() << "constructed";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "settings");
  }
  AnalyticsService withDefaults(std::vector<std::shared_ptr<IAnalyticsPlatform>>{});
  ASSERT_NE(withDefaults.settings, nullptr);
  EXPECT_TRUE(withDefaults.settings->logAnalyticsEvents);
  // Not initialized: nothing happens, play time included.
  withDefaults.StartTracking();
  // Half a minute is offered, yet the total stays at 0 because the service was never initialized.
  withDefaults.UpdatePlayTime(30.0f);
  EXPECT_FALSE(withDefaults.IsTracking());
  EXPECT_EQ(withDefaults.standardProperties.SecondsPlayed, 0.0);
}

}  // namespace
