/*
 * Follows analytics events from the client's calls to the requests a local test server receives,
 * on a clock moved by hand. Events go first into an SQLite queue in the save folder, and an upload
 * thread sends them from there in batches, so the tests look at both ends: the rows in the file
 * and what the server took. As that thread runs on its own, a test waits for a request, or for the
 * thread to sleep until a known deadline, before it moves the clock. Steady time rules upload
 * intervals, back-off and the quit limit; wall time dates events and sessions.
 */
#include "platform/net/AmplitudeClient.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "AmplitudeTestServer.h"
#include "FailingVfs.h"
#include "ManualClock.h"
#include "platform/engine/Debug.h"
#include "platform/net/AmplitudeQueue.h"

namespace fs = std::filesystem;
using Engine::AmplitudeClient;
using Engine::AmplitudeClock;
using Engine::AmplitudeConfig;
using Engine::AmplitudeRevenue;
using Engine::Debug;
using Engine::PropertyList;
using Engine::PropertyValue;
using Answer = AmplitudeTestServer::Answer;

namespace {

// Deadlines given to AwaitWaiter are absolute steady times and build on S; event times and session
// ids are wall times and build on W.
constexpr int64_t S = ManualClock::START_STEADY_MS;
constexpr int64_t W = ManualClock::START_WALL_MS;

// Counted ids make the expected ones predictable. The number is padded to 12 digits, so the text
// has 36 characters and fits the buffer with its end mark.
std::string TestUuid(int n) {
  char text[40];
  std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
  return text;
}

AmplitudeRevenue Revenue(std::string productId, int32_t quantity, double price) {
  AmplitudeRevenue revenue;
  revenue.productId = std::move(productId);
  revenue.quantity = quantity;
  revenue.price = price;
  revenue.revenueType = "purchase";
  return revenue;
}

// Keeps the order of the batch, so an index here is the position the server's answer uses for an
// event.
std::vector<std::string> InsertIds(const nlohmann::ordered_json& batch) {
  std::vector<std::string> ids;
  for (const auto& e : batch["events"]) ids.push_back(e["insert_id"]);
  return ids;
}

AmplitudeConfig TestConfig(const fs::path& folder, const std::string& url, ManualClock& clock,
                           std::function<std::string()> newUuid) {
  AmplitudeConfig c;
  c.folder = folder.string();
  c.serverUrl = url;
  c.device = {"1.2.3", "Linux", "linux", "6.1.0", "en"};
  // The config holds only the address, so the clock has to outlive the client built from it.
  c.clock = &clock;
  c.newUuid = std::move(newUuid);
  return c;
}

// A save folder of the test's own, and what the queue file in it holds.
class SaveFolderTest : public testing::Test {
 protected:
  SaveFolderTest() {
    // The process id and test name keep test processes that run at once out of each other's queue
    // file. The name of a parameterised test contains a slash, so its folder lies one level
    // deeper.
    folder = fs::temp_directory_path() / ("pitfray-net-test-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have crashed and left its rows behind, which would
    // spoil the counts.
    fs::remove_all(folder);
    Debug::SetQuiet(true);
  }
  ~SaveFolderTest() override {
    Debug::SetQuiet(false);
    fs::remove_all(folder);
  }

  // The rows in the queue file, read the way any other program would.
  int64_t RowsInFile() {
    // Uses a connection of its own, so it sees only what the client has committed, not what it
    // holds in memory. A result of -1 means the file could not be opened or has no events table,
    // which a test can tell from an empty queue.
    sqlite3* db = nullptr;
    std::string path = (folder / Engine::AmplitudeQueue::FILE_NAME).string();
    int64_t rows = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM events", -1, &statement, nullptr) == SQLITE_OK &&
          sqlite3_step(statement) == SQLITE_ROW)
        rows = sqlite3_column_int64(statement, 0);
      // Has to come before the close, which fails while a statement is open. Finalizing a null
      // statement, left by a failed prepare, does nothing.
      sqlite3_finalize(statement);
    }
    // SQLite usually hands out a connection even when opening fails, so it is closed in either
    // case.
    sqlite3_close(db);
    return rows;
  }

  fs::path folder;
};

class AmplitudeClientTest : public SaveFolderTest {
 protected:
  AmplitudeConfig Config() {
    // The counter belongs to the fixture, so a second client in the same test goes on counting and
    // does not repeat the first one's ids.
    return TestConfig(folder, server.url(), clock, [this] { return TestUuid(++uuids); });
  }

  std::unique_ptr<AmplitudeClient> Start(AmplitudeConfig config, bool consent = true, bool sessions = false) {
    auto client = std::make_unique<AmplitudeClient>(std::move(config));
    client->TrackSessionEvents(sessions);
    EXPECT_TRUE(client->Init("key-1"));
    // Without consent SetTrackingState is not called at all, so such tests see the state a new
    // client starts in, which is opted out.
    if (consent) client->SetTrackingState(true);
    return client;
  }
  std::unique_ptr<AmplitudeClient> Start(bool consent = true, bool sessions = false) {
    return Start(Config(), consent, sessions);
  }

  // The upload thread has nothing to do and waits for a wake-up.
  void AwaitIdle() { ASSERT_TRUE(clock.AwaitWaiter(AmplitudeClock::FOREVER)); }

  // Counts lines, not just their presence, so a test can demand that repeated failures log once.
  // Tests call Update or Shutdown before they count errors from a running client; those from Init
  // are looked for directly.
  size_t Errors(std::string_view part) {
    size_t n = 0;
    for (const auto& line : capture.written()) n += line.find(part) != std::string::npos;
    return n;
  }

  // Shutdown on its own thread, so a test can move the clock while it waits.
  std::future<void> ShutdownAsync(AmplitudeClient& client) {
    // The client is captured by reference. The destructor of a future from std::async waits for
    // the call to end, so a future declared after the client cannot leave the thread with a dead
    // one.
    return std::async(std::launch::async, [&client] { client.Shutdown(); });
  }
  static bool Finished(std::future<void>& f) {
    // These are real seconds, not the manual clock's; they only bound how long a failing test
    // hangs.
    return f.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  }

  // The tests' clients are locals of the test body, so they are gone before the clock and server
  // they use.
  ManualClock clock;
  AmplitudeTestServer server;
  Debug::Capture capture;
  int uuids = 0;
};

// --- consent ------------------------------------------------------------------------------------

TEST_F(AmplitudeClientTest, OptedOutRecordsAndSendsNothingSessionEventsIncluded) {
  auto client = Start(/*consent=*/false, /*sessions=*/true);
  client->LogEvent("Level_Started", {{"Level", PropertyValue::Int(1)}});
  client->SetUserProperty("Currency_Soft", PropertyValue::Int(5));
  client->UnsetUserProperty("Old");
  client->LogRevenue(Revenue("coins", 1, 0.99));
  client->OnPause();
  // Exactly the time that would start a new session with consent given, so a session_end and
  // session_start would show up here if opting out did not hold them back.
  clock.AdvanceWall(AmplitudeClient::MIN_TIME_BETWEEN_SESSIONS_MS);
  client->OnResume();
  client->Flush();
  clock.Advance(120000);
  client->Shutdown();

  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(RowsInFile(), 0);
  // The device id is made only once there is consent, so neither the client nor the folder has
  // one.
  EXPECT_TRUE(client->DeviceId().empty());
  EXPECT_FALSE(fs::exists(folder / AmplitudeClient::DEVICE_ID_FILE));
}

TEST_F(AmplitudeClientTest, OptingInMidSessionLogsItsSessionStartAndOnlyLaterEvents) {
  auto client = Start(/*consent=*/false, /*sessions=*/true);
  client->LogEvent("Before");
  clock.AdvanceWall(1000);
  client->SetTrackingState(true);
  client->LogEvent("After");
  client->Flush();
  ASSERT_TRUE(server.WaitForEvents(2));
  EXPECT_EQ(server.EventTypes(), (std::vector<std::string>{"session_start", "After"}));
  auto start = server.Events()[0];
  // The session began at launch, so its start is dated W and not W + 1000, when consent came. The
  // event logged before consent is gone for good.
  EXPECT_EQ(start["session_id"], W);
  EXPECT_EQ(start["time"], W);
}

TEST_F(AmplitudeClientTest, OptingOutDeletesTheQueueAndNothingIsSentAfterwards) {
  auto client = Start();
  client->LogEvent("Sent");
  client->Flush();
  ASSERT_TRUE(server.WaitForEvents(1));

  // A 503 leaves the events in the queue, which gives opting out something to delete.
  server.SetFallback(AmplitudeTestServer::Status(503));
  client->LogEvent("Withdrawn 1");
  client->LogEvent("Withdrawn 2");
  client->Flush();
  ASSERT_TRUE(server.WaitForRequests(2));
  // Once the thread sleeps on this deadline it has dealt with the 503, so the row count below
  // cannot race with it.
  ASSERT_TRUE(clock.AwaitWaiter(S + AmplitudeClient::BACKOFF_FIRST_MS));  // backing off
  EXPECT_EQ(RowsInFile(), 2);

  client->SetTrackingState(false);
  EXPECT_EQ(client->QueuedEventCount(), 0);
  EXPECT_EQ(RowsInFile(), 0);

  server.SetFallback(Answer{});
  client->LogEvent("After opting out");
  client->OnPause();
  client->Flush();
  clock.Advance(120000);
  client->Shutdown();
  // The first request carried "Sent" and the second failed. The retry that was due after the
  // back-off never comes, because its events are deleted.
  EXPECT_EQ(server.RequestCount(), 2u);
  EXPECT_EQ(server.EventTypes(), std::vector<std::string>{"Sent"});
  EXPECT_EQ(RowsInFile(), 0);
}

TEST_F(AmplitudeClientTest, OptingOutBeforeInitDeletesWhatAnEarlierRunLeft) {
  {
    // The block closes the first client without a flush, so its event stays in the file for the
    // next one.
    auto first = Start();
    first->LogEvent("Left over");
  }
  ASSERT_EQ(RowsInFile(), 1);
  AmplitudeClient client(Config());
  // The queue is not open yet, so the refusal has to be remembered until Init and carried out
  // there.
  client.SetTrackingState(false);
  ASSERT_TRUE(client.Init("key-1"));
  EXPECT_EQ(RowsInFile(), 0);
}

// --- the wire -----------------------------------------------------------------------------------

TEST_F(AmplitudeClientTest, EventIdentifyUnsetAndRevenueGoOutAsExactJson) {
  auto client = Start();
  // The values test the number formats: 5000000000 does not fit 32 bits, and the float 0.1 widened
  // to a double would print as 0.10000000149011612, but has to go out as 0.1.
  client->LogEvent("Level_Finished", {{"Won", PropertyValue::Bool(true)},
                                      {"Level", PropertyValue::Int(3)},
                                      {"Coins", PropertyValue::Long(5000000000)},
                                      {"Ratio", PropertyValue::Float(0.1f)},
                                      {"Score", PropertyValue::Double(2.5)},
                                      {"Name", PropertyValue::String("Zed \"Q\"\n")},
                                      {"Missing", PropertyValue::Null()}});
  // Each step of 250 gives the next event a time of its own, up to 1700000000750 for the revenue,
  // while the session id stays at the launch time.
  clock.AdvanceWall(250);
  client->SetUserProperty("Currency_Soft", PropertyValue::Long(120));
  clock.AdvanceWall(250);
  client->UnsetUserProperty("Old");
  clock.AdvanceWall(250);
  AmplitudeRevenue revenue = Revenue("coins_100", 3, 0.693);
  revenue.receipt = "receipt-data";
  revenue.receiptSignature = "signature";
  revenue.properties.Set("Currency_Code", PropertyValue::String("EUR"));
  revenue.properties.Set("$price", PropertyValue::Double(9));  // the record's own field wins
  client->LogRevenue(revenue);
  client->Flush();
  ASSERT_TRUE(server.WaitForRequests(1));

  const std::string common =
      R"("app_version":"1.2.3","platform":"Linux","os_name":"linux","os_version":"6.1.0","language":"en")";
  // The first id made becomes the device id, so the insert ids start at 2.
  const std::string device = R"("device_id":"00000000-0000-4000-8000-000000000001")";
  const std::string expected =
      R"({"api_key":"key-1","events":[)"
      R"({"event_type":"Level_Finished",)" +
      device +
      R"(,"time":1700000000000,"session_id":1700000000000,"insert_id":"00000000-0000-4000-8000-000000000002","event_id":1,)" +
      common +
      R"(,"event_properties":{"Won":true,"Level":3,"Coins":5000000000,"Ratio":0.1,"Score":2.5,"Name":"Zed \"Q\"\n","Missing":null}},)"
      R"({"event_type":"$identify",)" +
      device +
      R"(,"time":1700000000250,"session_id":1700000000000,"insert_id":"00000000-0000-4000-8000-000000000003","event_id":2,)" +
      common +
      R"(,"event_properties":{},"user_properties":{"$set":{"Currency_Soft":120}}},)"
      R"({"event_type":"$identify",)" +
      device +
      R"(,"time":1700000000500,"session_id":1700000000000,"insert_id":"00000000-0000-4000-8000-000000000004","event_id":3,)" +
      common +
      R"(,"event_properties":{},"user_properties":{"$unset":{"Old":"-"}}},)"
      R"({"event_type":"revenue_amount",)" +
      device +
      R"(,"time":1700000000750,"session_id":1700000000000,"insert_id":"00000000-0000-4000-8000-000000000005","event_id":4,)" +
      common +
      R"(,"event_properties":{"$productId":"coins_100","$quantity":3,"$price":0.693,"$revenueType":"purchase",)"
      R"("$receipt":"receipt-data","$receiptSig":"signature","Currency_Code":"EUR"}}]})";

  auto request = server.Requests()[0];
  // Compared as text, so the order of the keys, the escapes and the number formats count as well
  // as the values.
  EXPECT_EQ(request.body, expected);
  EXPECT_EQ(request.path, "/2/httpapi");
  // A missing header becomes "(none)", so absence can be checked like a value: the body goes out
  // with a known length, neither chunked nor compressed.
  auto header = [&](const char* name) {
    auto it = request.headers.find(name);
    return it == request.headers.end() ? std::string("(none)") : it->second;
  };
  EXPECT_EQ(header("Content-Type"), "application/json");
  EXPECT_EQ(header("Content-Length"), std::to_string(expected.size()));
  EXPECT_EQ(header("Transfer-Encoding"), "(none)");
  EXPECT_EQ(header("Content-Encoding"), "(none)");
  EXPECT_EQ(fs::exists(folder / AmplitudeClient::DEVICE_ID_FILE), true);
}

TEST_F(AmplitudeClientTest, RevenueWithoutReceiptCarriesNoReceiptFields) {
  auto client = Start();
  client->LogRevenue(Revenue("gems", 1, 0.5));
  client->Flush();
  ASSERT_TRUE(server.WaitForEvents(1));
  // The ordered JSON type keeps keys as they were received, so the dump shows their order too.
  EXPECT_EQ(server.Events()[0]["event_properties"].dump(),
            R"({"$productId":"gems","$quantity":1,"$price":0.5,"$revenueType":"purchase"})");
}

TEST_F(AmplitudeClientTest, TheDeviceIdIsMadeOnceAndKeptInTheSaveFolder) {
  std::string first;
  {
    auto client = Start();
    client->LogEvent("One");
    first = client->DeviceId();
  }
  ASSERT_FALSE(first.empty());
  auto client = Start();
  client->LogEvent("Two");
  EXPECT_EQ(client->DeviceId(), first);
  client->RegenerateDeviceId();
  EXPECT_NE(client->DeviceId(), first);
  // The new id has to replace the one on disk as well, or the next start would bring the old one
  // back.
  std::ifstream in(folder / AmplitudeClient::DEVICE_ID_FILE);
  std::string saved;
  std::getline(in, saved);
  EXPECT_EQ(saved, client->DeviceId());
}

// --- delivery -----------------------------------------------------------------------------------

struct FailureCase {
  const char* name;
  Answer first;
  int takenPerEvent;  // how often the server took each event in the end
};

class DeliveryAfterFailure : public AmplitudeClientTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DeliveryAfterFailure, DeliversEachEventOnceWithTheSameInsertIds) {
  server.Script({GetParam().first});
  auto client = Start();
  for (int i = 0; i < 3; ++i) client->LogEvent("E" + std::to_string(i));
  client->Flush();
  ASSERT_TRUE(server.WaitForRequests(1));
  // The clock may move only after the thread has set its deadline. Moved earlier, the back-off
  // would count from the later time and the second request would not come.
  ASSERT_TRUE(clock.AwaitWaiter(S + AmplitudeClient::BACKOFF_FIRST_MS));
  EXPECT_EQ(server.RequestCount(), 1u);  // nothing before the back-off is over
  clock.Advance(AmplitudeClient::BACKOFF_FIRST_MS);
  ASSERT_TRUE(server.WaitForRequests(2));
  AwaitIdle();

  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The same bytes include the same insert ids, by which a receiver can recognise a batch it
  // already has.
  EXPECT_EQ(requests[1].body, requests[0].body);
  // After the dropped connection the server has taken each event twice, yet its list shows them
  // once, since a repeat keeps its insert id.
  EXPECT_EQ(server.EventTypes(), (std::vector<std::string>{"E0", "E1", "E2"}));
  for (const auto& [id, taken] : server.TakenCounts()) EXPECT_EQ(taken, GetParam().takenPerEvent) << id;
  EXPECT_EQ(RowsInFile(), 0);
}

// A dropped connection differs from the other two: the server has already taken the events and
// only the answer is lost, so the retry delivers them a second time.
INSTANTIATE_TEST_SUITE_P(Failures, DeliveryAfterFailure,
                         testing::Values(FailureCase{"ServerError", AmplitudeTestServer::Status(500), 1},
                                         FailureCase{"DroppedConnection", Answer{200, "", true}, 2},
                                         FailureCase{"Throttled", AmplitudeTestServer::Status(429), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmplitudeClientTest, BackOffDoublesFromOneSecondToAMinuteAndLogsOnce) {
  server.SetFallback(AmplitudeTestServer::Status(502));
  auto client = Start();
  client->LogEvent("E");
  client->Flush();
  int64_t now = S;
  size_t requests = 1;
  // The deadlines run S + 1000, S + 3000, S + 7000 and so on. After 32 seconds doubling would give
  // 64, so the delay stops at 60 and stays there.
  for (int64_t delay : {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000}) {
    ASSERT_TRUE(server.WaitForRequests(requests));
    ASSERT_TRUE(clock.AwaitWaiter(now + delay)) << delay;
    clock.Advance(delay);
    now += delay;
    ++requests;
  }
  ASSERT_TRUE(server.WaitForRequests(requests));
  client->Update();
  // Nine requests have failed by now, but a run of failures is logged only once. The event is
  // still in the queue.
  EXPECT_EQ(Errors("Analytics upload failed"), 1u);
  EXPECT_EQ(RowsInFile(), 1);
}

TEST_F(AmplitudeClientTest, UploadsWhenEnoughWaitAfterTheIntervalAndAtPause) {
  AmplitudeConfig config = Config();
  config.flushQueueSize = 3;
  config.flushIntervalSeconds = 30;
  auto client = Start(config);
  client->LogEvent("E1");
  client->LogEvent("E2");
  // Two events are below the limit of three, so they only set the timer. The third reaches it and
  // is sent without the clock moving.
  ASSERT_TRUE(clock.AwaitWaiter(S + 30000));
  EXPECT_EQ(server.RequestCount(), 0u);
  client->LogEvent("E3");
  ASSERT_TRUE(server.WaitForEvents(3));

  AwaitIdle();
  client->LogEvent("E4");
  // The clock has not moved since the start, so this is the same number as above but a new
  // interval, begun by E4.
  ASSERT_TRUE(clock.AwaitWaiter(S + 30000));
  EXPECT_EQ(server.Events().size(), 3u);
  clock.Advance(30000);
  ASSERT_TRUE(server.WaitForEvents(4));

  AwaitIdle();
  client->LogEvent("E5");
  client->OnPause();
  // Pausing sends E5 without waiting for the 30 seconds, as the app may not get to run again.
  ASSERT_TRUE(server.WaitForEvents(5));
  EXPECT_EQ(server.EventTypes(), (std::vector<std::string>{"E1", "E2", "E3", "E4", "E5"}));
}

TEST_F(AmplitudeClientTest, AFlushSendsEverythingBatchAfterBatch) {
  AmplitudeConfig config = Config();
  config.uploadBatchSize = 2;
  auto client = Start(config);
  for (int i = 0; i < 5; ++i) client->LogEvent("E" + std::to_string(i));
  // One flush covers the whole queue: five events in batches of two make requests of 2, 2 and 1.
  client->Flush();
  ASSERT_TRUE(server.WaitForEvents(5));
  std::vector<size_t> sizes;
  for (const auto& r : server.Requests()) sizes.push_back(r.json["events"].size());
  EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 1}));
}

// --- answers ------------------------------------------------------------------------------------

struct RejectionCase {
  const char* name;
  std::string body;
  std::vector<int> resent;  // positions of the first batch sent again; none: the batch is dropped
};

class RejectedEvents : public AmplitudeClientTest, public testing::WithParamInterface<RejectionCase> {};

TEST_P(RejectedEvents, DropOnlyTheEventsTheAnswerNames) {
  server.Script({AmplitudeTestServer::Status(400, GetParam().body)});
  auto client = Start();
  for (int i = 0; i < 3; ++i) client->LogEvent("E" + std::to_string(i));
  client->Flush();
  const auto& resent = GetParam().resent;
  // The clock does not move in this test, so the remaining events have to be sent again at once
  // and not after a back-off.
  ASSERT_TRUE(server.WaitForRequests(resent.empty() ? 1 : 2));
  // An idle thread has nothing more to send, which makes the exact request count below final.
  AwaitIdle();
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), resent.empty() ? 1u : 2u);
  auto first = InsertIds(requests[0].json);
  if (!resent.empty()) {
    std::vector<std::string> expected;
    for (int p : resent) expected.push_back(first[p]);
    EXPECT_EQ(InsertIds(requests[1].json), expected);
  }
  EXPECT_EQ(RowsInFile(), 0);
  client->Update();
  EXPECT_EQ(Errors("rejected"), 1u);
}

// The events named under different fields are joined: in SeveralFields time names 0 and os_name
// names 0 and 1, which leaves 2. Positions 3 and 7 lie outside the batch of three and count as
// naming nothing. An answer that names no event of the batch drops all of it, as sending the same
// batch again could only be refused again.
INSTANTIATE_TEST_SUITE_P(
    Answers, RejectedEvents,
    testing::Values(
        RejectionCase{"InvalidFields",
                      R"({"code":400,"error":"Invalid field values on some events",)"
                      R"("events_with_invalid_fields":{"time":[1]}})",
                      {0, 2}},
        RejectionCase{
            "MissingFields", R"({"code":400,"events_with_missing_fields":{"event_type":[0,2]}})", {1}},
        RejectionCase{"Silenced", R"({"code":400,"silenced_events":[2],"silenced_devices":["d"]})", {0, 1}},
        RejectionCase{
            "InvalidIdLengths", R"({"code":400,"events_with_invalid_id_lengths":{"device_id":[0]}})", {1, 2}},
        RejectionCase{"SeveralFields", R"({"events_with_invalid_fields":{"time":[0],"os_name":[0,1]}})", {2}},
        RejectionCase{"NamesNone", R"({"code":400,"error":"Request missing required field"})", {}},
        RejectionCase{"NamesOnlyOutOfRange", R"({"events_with_invalid_fields":{"time":[3,7]}})", {}},
        RejectionCase{"NotJson", "Bad Request", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmplitudeClientTest, TooLargeHalvesTheBatchAndDropsASingleEvent) {
  AmplitudeConfig config = Config();
  config.uploadBatchSize = 4;
  // A batch refused as too large is cut in half, but a single event cannot be, so it is dropped;
  // kept, it would block the events behind it.
  server.Script({AmplitudeTestServer::Status(413), Answer{}, AmplitudeTestServer::Status(413),
                 AmplitudeTestServer::Status(413), Answer{}});
  auto client = Start(config);
  for (int i = 0; i < 4; ++i) client->LogEvent("E" + std::to_string(i));
  client->Flush();
  ASSERT_TRUE(server.WaitForRequests(5));
  AwaitIdle();
  std::vector<size_t> sizes;
  for (const auto& r : server.Requests()) sizes.push_back(r.json["events"].size());
  // 4 is too large; 2 go; of the last 2, each alone: E2 is too large and dropped, E3 goes.
  EXPECT_EQ(sizes, (std::vector<size_t>{4, 2, 2, 1, 1}));
  EXPECT_EQ(server.EventTypes(), (std::vector<std::string>{"E0", "E1", "E3"}));
  EXPECT_EQ(RowsInFile(), 0);
  client->Update();
  EXPECT_EQ(Errors("too large"), 1u);
}

TEST_F(AmplitudeClientTest, AnInvalidApiKeyStopsUploadsForTheRunAndKeepsTheEvents) {
  server.Script({AmplitudeTestServer::Status(400, R"({"code":400,"error":"Invalid API key: key-1"})")});
  auto client = Start();
  client->LogEvent("E1");
  client->LogEvent("E2");
  client->Flush();
  ASSERT_TRUE(server.WaitForRequests(1));
  AwaitIdle();
  // Events are still stored after the refusal, so a later run with a valid key can send them.
  client->LogEvent("E3");
  client->Flush();
  client->OnPause();
  // Ten minutes are far longer than the longest back-off of one minute, so a retry would have
  // shown up by now.
  clock.Advance(600000);
  auto quit = ShutdownAsync(*client);
  ASSERT_TRUE(Finished(quit));  // nothing to wait for
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(RowsInFile(), 3);
  EXPECT_EQ(Errors("refused the API key"), 1u);
  // The server's answer repeats the key, so its text must not be copied into the log.
  EXPECT_EQ(Errors("key-1"), 0u);
}

// --- durability ---------------------------------------------------------------------------------

// Forks before anything starts a thread, so the child is a sound copy of this process.
TEST_F(SaveFolderTest, EventsOfAKilledProcessAreSentAtTheNextStart) {
  // The child writes one byte once its events are stored, so the parent cannot kill it too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Nothing here triggers an upload: the events only reach the file.
    ManualClock childClock;
    // The child's ids start at 1001 and the parent's at 1, so an id tells which run made it.
    int n = 1000;
    AmplitudeClient client(
        TestConfig(folder, "http://127.0.0.1:9", childClock, [&n] { return TestUuid(++n); }));
    client.TrackSessionEvents(true);
    client.Init("key-1");
    client.SetTrackingState(true);
    for (int i = 0; i < 3; ++i) {
      childClock.AdvanceWall(100);
      client.LogEvent("Killed " + std::to_string(i));
    }
    char byte = 'x';
    (void)!write(ready[1], &byte, 1);
    while (true) pause();
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  // SIGKILL cannot be caught, so no destructor or shutdown runs in the child, and only what it had
  // already committed is left.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  close(ready[0]);
  close(ready[1]);
  // The session_start and three events. The killed run had no chance to write a session_end.
  EXPECT_EQ(RowsInFile(), 4);

  ManualClock clock;
  // A minute is less than the pause that ends a session, but a new launch begins a new one all the
  // same.
  clock.AdvanceWall(60000);
  AmplitudeTestServer server;
  int n = 0;
  AmplitudeClient client(TestConfig(folder, server.url(), clock, [&n] { return TestUuid(++n); }));
  client.TrackSessionEvents(true);
  ASSERT_TRUE(client.Init("key-1"));
  client.SetTrackingState(true);  // no flush: what is left goes at once
  // Four rows left by the child, then the session_end made up for its session, then the
  // session_start of this run.
  ASSERT_TRUE(server.WaitForEvents(6));
  EXPECT_EQ(server.EventTypes(), (std::vector<std::string>{"session_start", "Killed 0", "Killed 1",
                                                           "Killed 2", "session_end", "session_start"}));
  auto events = server.Events();
  EXPECT_EQ(events[0]["device_id"], TestUuid(1001));
  EXPECT_EQ(events[0]["insert_id"], TestUuid(1002));
  EXPECT_EQ(events[4]["session_id"], W);  // the killed run's session ...
  EXPECT_EQ(events[4]["time"], W + 300);  // ... ended at its last event
  EXPECT_EQ(events[5]["session_id"], W + 60000);
  // Read back from the folder, so this run makes no device id of its own.
  EXPECT_EQ(events[5]["device_id"], TestUuid(1001));
  // Event ids go on from the queue file and do not start again with the new process.
  EXPECT_LT(events[3]["event_id"].get<int64_t>(), events[4]["event_id"].get<int64_t>());
}

TEST_F(AmplitudeClientTest, AFailedWriteDropsThatEventWithOneError) {
  FailingVfs::Register();
  AmplitudeConfig config = Config();
  // SQLite reaches its files through a VFS, so this one can make writes fail below the queue's own
  // code.
  config.sqliteVfs = FailingVfs::NAME;
  auto client = Start(config);
  client->LogEvent("Kept 1");
  // The switch is static, so it has to be turned off again, or the later writes here and in other
  // tests would fail too.
  FailingVfs::failWrites = true;
  client->LogEvent("Lost 1");
  client->SetUserProperty("Lost", PropertyValue::Int(2));
  FailingVfs::failWrites = false;
  client->LogEvent("Kept 2");
  client->Update();
  EXPECT_EQ(client->QueuedEventCount(), 2);
  // Two events are lost, but one line in the log covers both.
  EXPECT_EQ(Errors("could not be stored"), 1u);
  client->Flush();
  ASSERT_TRUE(server.WaitForEvents(2));
  EXPECT_EQ(server.EventTypes(), (std::vector<std::string>{"Kept 1", "Kept 2"}));
  auto events = server.Events();
  // The ids are consecutive, so an event that could not be stored uses up no number.
  EXPECT_EQ(events[1]["event_id"].get<int64_t>(), events[0]["event_id"].get<int64_t>() + 1);
}

struct DamageCase {
  const char* name;
  void (*make)(const std::string& path);
};

class DamagedQueue : public AmplitudeClientTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedQueue, IsMovedAsideAndANewOneStarted) {
  // The damaged file is put in place before a client has run, so the folder has to be made here.
  fs::create_directories(folder);
  std::string path = (folder / Engine::AmplitudeQueue::FILE_NAME).string();
  GetParam().make(path);
  auto before = fs::file_size(path);
  auto client = Start();
  EXPECT_EQ(Errors("was damaged"), 1u);
  std::string aside = path + Engine::AmplitudeQueue::DAMAGED_SUFFIX;
  ASSERT_TRUE(fs::exists(aside));
  // The size is the same as before, which shows that the old file was moved as a whole and not
  // truncated or extended.
  EXPECT_EQ(fs::file_size(aside), before);
  client->LogEvent("Fresh");
  client->Flush();
  ASSERT_TRUE(server.WaitForEvents(1));
  EXPECT_EQ(server.EventTypes(), std::vector<std::string>{"Fresh"});
}

// Three ways to be unusable: no database at all, a sound database with other tables, and a
// database with its tail missing. The last holds 2000 rows of 100 bytes in pages of 1024, so half
// the file leaves a good header that promises pages no longer there.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedQueue,
    testing::Values(DamageCase{"Garbage",
                               [](const std::string& path) {
                                 std::ofstream out(path, std::ios::binary);
                                 for (int i = 0; i < 200; ++i) out << "this is not a database ";
                               }},
                    DamageCase{"OtherDatabase",
                               [](const std::string& path) {
                                 sqlite3* db = nullptr;
                                 sqlite3_open(path.c_str(), &db);
                                 sqlite3_exec(db, "CREATE TABLE other (x); INSERT INTO other VALUES (1);",
                                              nullptr, nullptr, nullptr);
                                 sqlite3_close(db);
                               }},
                    DamageCase{"CutShort",
                               [](const std::string& path) {
                                 sqlite3* db = nullptr;
                                 sqlite3_open(path.c_str(), &db);
                                 sqlite3_exec(db,
                                              "PRAGMA page_size=1024; CREATE TABLE t (x);"
                                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                                              "WHERE i < 2000) INSERT INTO t SELECT randomblob(100) FROM n;",
                                              nullptr, nullptr, nullptr);
                                 sqlite3_close(db);
                                 fs::resize_file(path, fs::file_size(path) / 2);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmplitudeClientTest, AFullQueueDropsTheOldestWithOneError) {
  AmplitudeConfig config = Config();
  config.maxQueuedEvents = 3;
  auto client = Start(config);
  for (int i = 1; i <= 5; ++i) client->LogEvent("E" + std::to_string(i));
  // E4 pushes out E1 and E5 pushes out E2, so the newest three remain.
  EXPECT_EQ(client->QueuedEventCount(), 3);
  EXPECT_EQ(RowsInFile(), 3);
  client->Update();
  EXPECT_EQ(Errors("the oldest are dropped"), 1u);
  client->Flush();
  ASSERT_TRUE(server.WaitForEvents(3));
  EXPECT_EQ(server.EventTypes(), (std::vector<std::string>{"E3", "E4", "E5"}));
}

// --- never in the way -------------------------------------------------------------------------

TEST_F(AmplitudeClientTest, AServerThatNeverAnswersBlocksNeitherTheCallerNorQuitPastItsLimit) {
  server.SetFallback(Answer{200, "", false, /*hang=*/true});
  auto client = Start();
  client->LogEvent("E1");
  client->Flush();
  ASSERT_TRUE(server.WaitForRequests(1));  // the request hangs from here on

  // None of these waits for the hanging request.
  client->LogEvent("E2");
  client->SetUserProperty("P", PropertyValue::Int(1));
  client->OnPause();
  client->OnResume();
  client->Flush();
  client->Update();
  // E1 still counts, as an event leaves the queue only when the server has answered. The user
  // property is the third; pausing and resuming add none with session events off.
  EXPECT_EQ(client->QueuedEventCount(), 3);

  auto quit = ShutdownAsync(*client);
  // The clock has stood still since the start, so the limit counts from S. Moving it there has to
  // end the shutdown although the request still hangs.
  ASSERT_TRUE(clock.AwaitWaiter(S + AmplitudeClient::QUIT_LIMIT_MS));
  clock.Advance(AmplitudeClient::QUIT_LIMIT_MS);
  ASSERT_TRUE(Finished(quit));
  EXPECT_EQ(server.Events().size(), 0u);
  EXPECT_EQ(RowsInFile(), 3);  // for the next start
}

TEST_F(AmplitudeClientTest, QuitCutsTheBackOffShortAndRetriesOnScheduleUntilItsLimit) {
  server.SetFallback(AmplitudeTestServer::Status(500));
  auto client = Start();
  client->LogEvent("E1");
  client->Flush();
  ASSERT_TRUE(server.WaitForRequests(1));
  ASSERT_TRUE(clock.AwaitWaiter(S + 1000));
  clock.Advance(1000);
  ASSERT_TRUE(server.WaitForRequests(2));
  // The second failure doubles the delay, so the next try would be due at S + 3000.
  ASSERT_TRUE(clock.AwaitWaiter(S + 1000 + 2000));

  const int64_t quitAt = S + 1000;
  auto quit = ShutdownAsync(*client);
  ASSERT_TRUE(server.WaitForRequests(3));  // at once, not after the back-off
  // Quitting starts the back-off again at one second; going on from before, the next delay would
  // have been four.
  ASSERT_TRUE(clock.AwaitWaiter(quitAt + 1000));
  clock.Advance(1000);
  ASSERT_TRUE(server.WaitForRequests(4));
  // The next delay of two seconds would end at quitAt + 3000, beyond the limit, so the wait ends
  // at the limit and no fifth request is made.
  ASSERT_TRUE(clock.AwaitWaiter(quitAt + AmplitudeClient::QUIT_LIMIT_MS));
  clock.Advance(1000);
  ASSERT_TRUE(Finished(quit));
  EXPECT_EQ(server.RequestCount(), 4u);
  EXPECT_EQ(RowsInFile(), 1);
}

TEST_F(AmplitudeClientTest, QuitSendsEverythingAtOnceAndStopsWhenTheQueueIsEmpty) {
  AmplitudeConfig config = Config();
  config.uploadBatchSize = 2;
  // Only the first request fails, which puts the client into its back-off before the quit.
  server.Script({AmplitudeTestServer::Status(503)});
  auto client = Start(config);
  for (int i = 0; i < 3; ++i) client->LogEvent("E" + std::to_string(i));
  client->Flush();
  ASSERT_TRUE(server.WaitForRequests(1));
  ASSERT_TRUE(clock.AwaitWaiter(S + 1000));
  auto quit = ShutdownAsync(*client);  // the clock never moves
  // Ending on a clock that stands still shows that the empty queue ends the wait, not the limit.
  ASSERT_TRUE(Finished(quit));
  EXPECT_EQ(server.EventTypes(), (std::vector<std::string>{"E0", "E1", "E2"}));
  EXPECT_EQ(RowsInFile(), 0);
}

// --- sessions -----------------------------------------------------------------------------------

TEST_F(AmplitudeClientTest, ASessionStartsAtLaunchAndAfterFiveMinutesInTheBackground) {
  auto client = Start(/*consent=*/true, /*sessions=*/true);
  client->LogEvent("A");
  client->OnPause();
  // One millisecond short of the limit keeps the session, while the full time further down starts
  // a new one.
  clock.AdvanceWall(AmplitudeClient::MIN_TIME_BETWEEN_SESSIONS_MS - 1);
  client->OnResume();  // same session
  client->LogEvent("B");
  const int64_t pausedAt = clock.WallMs();
  client->OnPause();
  clock.AdvanceWall(AmplitudeClient::MIN_TIME_BETWEEN_SESSIONS_MS);
  client->OnResume();
  const int64_t second = clock.WallMs();
  EXPECT_EQ(client->SessionId(), second);
  client->LogEvent("C");
  // Sets the closing session_end apart from "C": it is dated at the shutdown, one second later.
  clock.AdvanceWall(1000);
  auto quit = ShutdownAsync(*client);
  ASSERT_TRUE(Finished(quit));

  ASSERT_TRUE(server.WaitForEvents(7));
  EXPECT_EQ(server.EventTypes(), (std::vector<std::string>{"session_start", "A", "B", "session_end",
                                                           "session_start", "C", "session_end"}));
  auto e = server.Events();
  const int64_t first = W;
  // Pairs of session id and event time in sending order. The fourth is the end of the first
  // session, dated at the pause and not at the return five minutes later.
  std::vector<std::pair<int64_t, int64_t>> expected = {
      {first, first},   {first, first},   {first, pausedAt},      {first, pausedAt},
      {second, second}, {second, second}, {second, second + 1000}};
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_EQ(e[i]["session_id"].get<int64_t>(), expected[i].first) << i;
    EXPECT_EQ(e[i]["time"].get<int64_t>(), expected[i].second) << i;
  }
  // Event ids run on without a gap, across the change of session too.
  for (size_t i = 1; i < e.size(); ++i)
    EXPECT_EQ(e[i]["event_id"].get<int64_t>(), e[i - 1]["event_id"].get<int64_t>() + 1);
}

// --- set-up -------------------------------------------------------------------------------------

TEST_F(AmplitudeClientTest, RefusesAnEmptyKeyAndAPlainHttpServerElsewhere) {
  {
    AmplitudeClient client(Config());
    EXPECT_FALSE(client.Init(""));
    // After a refused Init these calls must do nothing, and the check at the end covers the file
    // they might have left.
    client.SetTrackingState(true);
    client.LogEvent("E");
  }
  AmplitudeConfig config = Config();
  config.serverUrl = "http://api2.amplitude.com";
  AmplitudeClient client(config);
  EXPECT_FALSE(client.Init("key-1"));
  EXPECT_EQ(Errors("is refused"), 1u);
  EXPECT_FALSE(fs::exists(folder / Engine::AmplitudeQueue::FILE_NAME));
}

}  // namespace
