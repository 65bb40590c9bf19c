/*
 * Runs the adapter against a real client that uploads to a local sink, and reads back what arrived
 * as parsed JSON. The fixture holds the settings, client, sink and log capture, and builds the
 * adapter on first use so that a test can change the settings beforehand. Events pass the
 * adapter's gates, wait in the client's queue, and reach the sink on a flush. Tests of refused
 * calls look at the queue count or the log instead, since nothing is uploaded there.
 * Initialization comes first, then consent, and both are needed before an event is queued.
 */
#include "framework/analytics/AmplitudeAnalyticsPlatform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <sstream>

#include "framework/analytics/PurchaseEventData.h"
#include "platform/codec/Json.h"
#include "platform/engine/Application.h"
#include "platform/net/AmplitudeClient.h"
#include "tools/analytics-sink/AnalyticsSink.h"

using namespace Korvelsoft::Analytics;
using Engine::Json;
using Engine::JsonValue;

namespace {

namespace fs = std::filesystem;

// The adapter on a real client that uploads to a sink on 127.0.0.1.
class AmplitudeTest : public testing::Test {
 protected:
  AmplitudeTest() {
    Engine::Debug::SetQuiet(true);
    // Process id and test name keep the client folders of tests running at the same time apart.
    // Clearing the folder first stops events left by an aborted run from being uploaded into this
    // one.
    folder = fs::temp_directory_path() / ("pitfray-amplitude-adapter-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Has to come before the config is filled: the sink is asked for port 0, so the system picks a
    // free port, and sink.port() is read for the URL below.
    EXPECT_TRUE(sink.Start(nullptr));
    Engine::AmplitudeConfig config;
    config.folder = folder.string();
    config.serverUrl = "http://127.0.0.1:" + std::to_string(sink.port());
    config.device = {"1.0.0", "Linux", "linux", "6.1", "en"};
    client = std::make_shared<Engine::AmplitudeClient>(config);
    settings.trackOnDesktop = true;
    settings.trackSessionEvents = false;
    settings.releaseKey = "test-key";
  }
  ~AmplitudeTest() override {
    // The adapter was handed a share of the client, so it goes first and client.reset() can then
    // drop the last one. The sink stops after the client that uploads to it, and the folder goes
    // once the client no longer needs it.
    adapter.reset();
    client.reset();
    sink.Stop();
    fs::remove_all(folder);
    // The platform is process-wide state. A test that switches it to Android or iOS would
    // otherwise change the outcome of the tests after it.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    Engine::Debug::SetQuiet(false);
  }

  AmplitudeAnalyticsPlatform& Adapter() {
    // The adapter gets the address of the fixture's settings, so those must outlive it; the
    // destructor resets it before the members go.
    if (!adapter) adapter = std::make_unique<AmplitudeAnalyticsPlatform>(&settings, client);
    return *adapter;
  }
  AmplitudeAnalyticsPlatform& Ready() {
    Adapter().Initialize();
    adapter->SetTrackingState(true);
    return *adapter;
  }
  // Everything queued, as the sink printed it, once it has arrived.
  std::vector<JsonValue> Delivered(size_t count) {
    // A timeout is only a non-fatal failure here, so callers assert the size before indexing. The
    // sink's whole output is read from its start, which means a second call in the same test would
    // return the earlier events again.
    client->Flush();
    EXPECT_TRUE(sink.WaitForAcceptedEvents(count, std::chrono::seconds(10)));
    std::vector<JsonValue> events;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) events.push_back(Json::Parse(line));
    return events;
  }
  static std::string Properties(const JsonValue& event, const char* member = "event_properties") {
    // Comparing the dumped text checks member order and number formatting along with the values.
    // The member must exist, as the result of Find is dereferenced unchecked.
    return Json::Dump(*event.Find(member));
  }

  fs::path folder;
  std::ostringstream out;
  // The sink writes into out, which is therefore declared before it and destroyed after it.
  Pitfray::AnalyticsSink sink{{.port = 0, .failFirst = 0}, out};
  std::shared_ptr<Engine::AmplitudeClient> client;
  AmplitudeSettings settings;
  std::unique_ptr<AmplitudeAnalyticsPlatform> adapter;
  Engine::Debug::Capture log;
};

TEST_F(AmplitudeTest, TheGatesComeBeforeAnythingIsRecorded) {
  AmplitudeAnalyticsPlatform& amplitude = Adapter();
  // Consent is given up front so that the missing initialization is the one gate left to stop the
  // three calls below.
  amplitude.SetTrackingState(true);
  const PurchaseEventData purchase(1.0, std::string("coins"), 1, std::string("coins"), std::string("EUR"),
                                   std::nullopt, std::optional<AnalyticsData>{});
  amplitude.SendEvent("Level_Started", nullptr);
  amplitude.SetProperty("Currency_Soft", int32_t{1});
  // Revenue has the same gates as every other send.
  amplitude.LogRevenue(purchase);
  EXPECT_TRUE(log.Contains("Have not been initialized"));
  amplitude.Initialize();
  amplitude.Initialize();
  EXPECT_TRUE(log.Contains("Already initialized"));
  log.Clear();
  amplitude.SendEvent("", nullptr);
  amplitude.SetProperty("", int32_t{1});
  // One error for the empty event name and one for the empty property key.
  EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
  EXPECT_TRUE(log.Contains("Missing Key"));
  // Also shows that the calls made before Initialize were dropped, not held back and queued once
  // it had run.
  EXPECT_EQ(client->QueuedEventCount(), 0);

  AmplitudeAnalyticsPlatform missing(nullptr, client);
  missing.Initialize();
  EXPECT_TRUE(log.Contains("Missing Settings"));
  EXPECT_FALSE(missing.isInitialized());
}

TEST_F(AmplitudeTest, OnlyTheRunningSystemsSwitchLetsEventsOut) {
  struct Case {
    Engine::RuntimePlatform platform;
    bool android, ios, desktop, sends;
  };
  // Each row turns switches on for the running system or for the others. The fourth runs Android
  // with just the iOS and desktop switches on and must not send; the last has all three on, but a
  // platform that none of them covers.
  const Case cases[] = {
      {Engine::RuntimePlatform::LinuxPlayer, true, true, false, false},
      {Engine::RuntimePlatform::LinuxPlayer, false, false, true, true},
      {Engine::RuntimePlatform::Android, true, false, false, true},
      {Engine::RuntimePlatform::Android, false, true, true, false},
      {Engine::RuntimePlatform::IPhonePlayer, false, true, false, true},
      {Engine::RuntimePlatform::Other, true, true, true, false},
  };
  for (const Case& c : cases) {
    Engine::Application::SetPlatform(c.platform);
    settings.trackOnAndroid = c.android;
    settings.trackOnIos = c.ios;
    settings.trackOnDesktop = c.desktop;
    // No client is needed, because only the decision made in Initialize is read and nothing is
    // sent.
    AmplitudeAnalyticsPlatform amplitude(&settings, nullptr);
    amplitude.Initialize();
    EXPECT_EQ(amplitude.startTracking(), c.sends) << static_cast<int>(c.platform);
  }
  Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
  // Set before Ready() builds and initializes the adapter. Consent is then given, so an empty
  // queue can be put down to the switch alone.
  settings.trackOnDesktop = false;
  AmplitudeAnalyticsPlatform& amplitude = Ready();
  amplitude.SendEvent("Level_Started", nullptr);
  EXPECT_EQ(client->QueuedEventCount(), 0);
}

TEST_F(AmplitudeTest, EventsKeepTheirOrderAndValuesGoOutTyped) {
  AmplitudeAnalyticsPlatform& amplitude = Ready();
  const AnalyticsData data{{"Level_ID", int32_t{2}},
                           {"Coins_Earned", int16_t{40}},
                           {"Traps_Final", std::vector<std::string>{"Spinner", "FirePit"}},
                           {"Rounds_Finished", int32_t{3}},
                           {"Win_Loss", false}};
  amplitude.SendEvent("Level_Finished", &data);
  // This is 2^53 + 1, which a double cannot hold. Getting the same digits back proves that the
  // value travels as an integer.
  amplitude.SetProperty("Long", int64_t{9007199254740993});
  amplitude.SetProperty("Unsigned", uint32_t{4000000000u});
  // The largest unsigned 64-bit value does not fit a signed one and goes out in floating-point
  // form, shortened to 1.8446744e+19.
  amplitude.SetProperty("Huge", std::numeric_limits<uint64_t>::max());
  amplitude.SetProperty("Price", Decimal{"19.99"});
  amplitude.SetProperty("Seen", DateTime{638000000000000000});
  amplitude.SetProperty("Flag", true);
  amplitude.SetProperty("Trap list", std::vector<std::string>{"Spinner"});  // no property type: not sent
  // An empty value removes the property: it is sent as $unset with a dash in place of a value.
  amplitude.SetProperty("Segment", AnalyticsValue{});
  // One event plus seven property changes; the list property is the one call of the nine that
  // yields nothing.
  const auto events = Delivered(8);
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].Find("event_type")->GetString(), "Level_Finished");
  EXPECT_EQ(
      Properties(events[0]),
      R"({"Level_ID":2,"Coins_Earned":40,"Traps_Final":["Spinner","FirePit"],"Rounds_Finished":3,"Win_Loss":false})");
  const char* expected[] = {
      R"({"$set":{"Long":9007199254740993}})",   R"({"$set":{"Unsigned":4000000000}})",
      R"({"$set":{"Huge":1.8446744e+19}})",      R"({"$set":{"Price":"19.99"}})",
      R"({"$set":{"Seen":638000000000000000}})", R"({"$set":{"Flag":true}})",
      R"({"$unset":{"Segment":"-"}})",
  };
  // Offset by one because events[0] is the level event. Property changes travel as $identify
  // events of their own, in the order in which they were set.
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(events[i + 1].Find("event_type")->GetString(), "$identify");
    EXPECT_EQ(Properties(events[i + 1], "user_properties"), expected[i]);
  }
}

TEST_F(AmplitudeTest, APurchaseIsAnEventAndARevenueRecord) {
  AmplitudeAnalyticsPlatform& amplitude = Ready();
  // The payload is JSON inside a string, and its json member is again JSON inside a string, hence
  // the two levels of escaping. The revenue record below carries the innermost text with one level
  // left.
  const std::string receipt =
      R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"{\"json\":\"{\\\"orderId\\\":1}\",\"signature\":\"c2ln\"}"})";
  const PurchaseEventData withReceipt(0.99, std::string("coins_100"), 3, std::string("coins"),
                                      std::string("EUR"), receipt,
                                      AnalyticsData{{"Source", std::string("shop")}});
  ASSERT_TRUE(withReceipt.isValid);
  // Yields two events, the purchase and its revenue record, while LogRevenue further down yields
  // just the record. That makes the three awaited below.
  amplitude.SendPurchaseEvent(withReceipt);
  // Without a receipt (the handler would drop it as invalid; the adapter itself does not care).
  const PurchaseEventData bare(2.0, std::string("gems"), 1, std::string("gems"), std::string("USD"),
                               std::nullopt, std::optional<AnalyticsData>{});
  amplitude.LogRevenue(bare);
  const auto events = Delivered(3);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Find("event_type")->GetString(), "In_App_Purchase");
  // (0.99 x 3) x 0.7 in double precision, not rounded.
  EXPECT_EQ(
      Properties(events[0]),
      R"({"Price":0.99,"Product_ID":"coins_100","Quantity":3,"Revenue":2.0789999999999997,"Currency_Code":"EUR","Offer":true,"Source":"shop"})");
  EXPECT_EQ(events[1].Find("event_type")->GetString(), "revenue_amount");
  // Here $price is for one unit, 0.99 x 0.7 = 0.693, with the quantity sent beside it; the event
  // above carries the total for three.
  EXPECT_EQ(
      Properties(events[1]),
      R"({"$productId":"coins_100","$quantity":3,"$price":0.693,"$revenueType":"coins","$receipt":"{\"orderId\":1}","$receiptSig":"c2ln","Currency_Code":"EUR"})");
  // 2.0 x 0.7 = 1.4. Without a receipt the two receipt members are left out, not sent as null.
  EXPECT_EQ(
      Properties(events[2]),
      R"({"$productId":"gems","$quantity":1,"$price":1.4,"$revenueType":"gems","Currency_Code":"USD"})");
}

TEST_F(AmplitudeTest, WithdrawingConsentDeletesTheQueueAndMakesANewDeviceId) {
  AmplitudeAnalyticsPlatform& amplitude = Ready();
  amplitude.SendEvent("Level_Started", nullptr);
  ASSERT_EQ(client->QueuedEventCount(), 1);
  const std::string before = client->DeviceId();
  amplitude.SetTrackingState(false);
  EXPECT_FALSE(amplitude.HasConsent());
  // The event queued under consent is discarded as well, not just later ones refused.
  EXPECT_EQ(client->QueuedEventCount(), 0);
  EXPECT_NE(client->DeviceId(), before);
  amplitude.SendEvent("Level_Finished", nullptr);
  EXPECT_EQ(client->QueuedEventCount(), 0);

  // Consent given again: events flow under the new id.
  const std::string renewed = client->DeviceId();
  // Consent alone reopens the gate; the adapter stays initialized and needs no second Initialize.
  amplitude.SetTrackingState(true);
  amplitude.SendEvent("Level_Started", nullptr);
  // Of the three events sent in this test only the last arrives: the first was deleted with the
  // queue and the second was refused.
  const auto events = Delivered(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Find("device_id")->GetString(), renewed);
}

TEST(AmplitudeLogMessage, OnlyTheThreeLogTypesAreKnown) {
  Engine::Debug::Capture log;
  // There is no fixture here, so the test silences the log and restores it at the end by itself.
  Engine::Debug::SetQuiet(true);
  AmplitudeAnalyticsPlatform::LogMessage(Engine::LogType::Error, "Missing Key");
  EXPECT_TRUE(log.Contains("Missing Key"));
  try {
    // An unknown type is reported by an exception whose text is the argument's name. FAIL covers
    // the case where the call returns normally.
    AmplitudeAnalyticsPlatform::LogMessage(Engine::LogType::Assert, "no");
    FAIL() << "logged";
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(std::string(e.what()), "log");
  }
  Engine::Debug::SetQuiet(false);
}

}  // namespace
