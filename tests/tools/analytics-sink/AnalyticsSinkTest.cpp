/*
 * Runs the sink inside the test process on a free loopback port and compares its HTTP answers with
 * the lines it writes to a string stream. Two tests post hand-written batches, one lets the game's
 * own client deliver an event, and the last calls the command-line entry point with a bad port.
 * The sink prints a batch before it answers or counts it, so the stream is read only after an
 * answer has come back or the wait for accepted events has succeeded.
 */
#include "tools/analytics-sink/AnalyticsSink.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Debug.h"
#include "platform/net/AmplitudeClient.h"

namespace fs = std::filesystem;
using Pitfray::AnalyticsSink;

namespace {

// The newline ending the last event adds no empty entry: "a\nb\n" gives two lines and "" gives
// none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AnalyticsSink, FailsTheFirstRequestsThenPrintsEachAcceptedEventAsOneLine) {
  std::ostringstream out;
  // Port 0 takes any free port, so sink.port() means something only after Start. With failFirst 1,
  // request 1 gets the 500 and request 2 is handled normally.
  AnalyticsSink sink({.port = 0, .failFirst = 1}, out);
  std::string error;
  ASSERT_TRUE(sink.Start(&error)) << error;
  httplib::Client http("127.0.0.1", sink.port());
  // "z" stands before "a" so that a writer sorting its members would fail the comparison below.
  // The second event has only a user_id, which is enough.
  const std::string batch =
      R"({"api_key":"k","events":[{"event_type":"B","device_id":"d","event_properties":{"z":1,"a":2}},)"
      R"({"event_type":"A","user_id":"u"}]})";

  auto first = http.Post("/2/httpapi", batch, "application/json");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 500);
  EXPECT_EQ(out.str(), "");

  auto second = http.Post("/2/httpapi", batch, "application/json");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, 200);
  EXPECT_EQ(nlohmann::json::parse(second->body)["events_ingested"], 2);
  EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{
                                  R"({"event_type":"B","device_id":"d","event_properties":{"z":1,"a":2}})",
                                  R"({"event_type":"A","user_id":"u"})"}));
}

TEST(AnalyticsSink, RefusesWhatTheServiceWouldRefuseAndPrintsNothingOfIt) {
  std::ostringstream out;
  AnalyticsSink sink({.port = 0, .failFirst = 0}, out);
  ASSERT_TRUE(sink.Start(nullptr));
  httplib::Client http("127.0.0.1", sink.port());
  struct Case {
    const char* body;
    const char* field;  // in the answer
  };
  // One good event does not save a batch: the last case is refused whole for its second event.
  const Case cases[] = {
      {"not json", "error"},
      {R"({"events":[]})", "missing_field"},
      {R"({"api_key":"","events":[]})", "missing_field"},
      {R"({"api_key":"k"})", "missing_field"},
      {R"({"api_key":"k","events":[{"event_type":"ok","device_id":"d"},{"device_id":"d"}]})",
       "events_with_missing_fields"},
  };
  for (const auto& c : cases) {
    auto answer = http.Post("/2/httpapi", c.body, "application/json");
    ASSERT_TRUE(answer) << c.body;
    EXPECT_EQ(answer->status, 400) << c.body;
    EXPECT_TRUE(nlohmann::json::parse(answer->body).contains(c.field)) << c.body;
  }
  auto named = nlohmann::json::parse(http.Post("/2/httpapi", cases[4].body, "application/json")->body);
  EXPECT_EQ(named["events_with_missing_fields"]["event_type"], nlohmann::json::array({1}));
  EXPECT_EQ(out.str(), "");
}

TEST(AnalyticsSink, ShowsWhatTheGamesClientSends) {
  Engine::Debug::SetQuiet(true);
  // The process id keeps parallel runs apart.
  fs::path folder = fs::temp_directory_path() / ("pitfray-sink-test-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  std::ostringstream out;
  AnalyticsSink sink({.port = 0, .failFirst = 0}, out);
  ASSERT_TRUE(sink.Start(nullptr));
  {
    Engine::AmplitudeConfig config;
    config.folder = folder.string();
    config.serverUrl = "http://127.0.0.1:" + std::to_string(sink.port());
    Engine::AmplitudeClient client(config);
    ASSERT_TRUE(client.Init("dev"));
    client.SetTrackingState(true);
    client.LogEvent("Level_Started", {{"Level", Engine::PropertyValue::Int(2)}});
    client.Flush();
    // Returns as soon as one event is counted; ten seconds is only the limit.
    ASSERT_TRUE(sink.WaitForAcceptedEvents(1, std::chrono::seconds(10)));
    client.Shutdown();
  }
  auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 1u);
  auto event = nlohmann::ordered_json::parse(lines[0]);
  EXPECT_EQ(event["event_type"], "Level_Started");
  // Comparing the dumped text also fixes the type: 2.0 or "2" would not match.
  EXPECT_EQ(event["event_properties"].dump(), R"({"Level":2})");
  fs::remove_all(folder);
  Engine::Debug::SetQuiet(false);
}

TEST(AnalyticsSink, ABadCommandLineExitsTwo) {
  std::ostringstream out, err;
  // 70000 is above 65535, so parsing fails before the sink starts and the call returns instead of
  // waiting for a signal.
  std::vector<const char*> argv{"analytics-sink", "--port", "70000"};
  EXPECT_EQ(
      Pitfray::RunAnalyticsSink(static_cast<int>(argv.size()), const_cast<char**>(argv.data()), out, err), 2);
  EXPECT_NE(err.str().find("--port"), std::string::npos);
}

}  // namespace
