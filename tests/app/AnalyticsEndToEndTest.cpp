// The game as a player with consent runs it: `pitfray --headless --autoplay` with an Amplitude
// key, uploading to a sink this test starts on 127.0.0.1. What arrives is what the game sends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PersistenceTestSupport.h"
#include "framework/core/CoreSettings.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SaveGameManager.h"
#include "framework/persistence/SecureStorage.h"
#include "platform/codec/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "tools/analytics-sink/AnalyticsSink.h"

namespace {

namespace fs = std::filesystem;
using Engine::Json;
using Engine::JsonValue;

class AnalyticsEndToEnd : public testing::Test {
 protected:
  AnalyticsEndToEnd() {
    save = fs::temp_directory_path() / ("pitfray-analytics-e2e-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(save);
    fs::create_directories(save);
    EXPECT_TRUE(sink.Start(nullptr));
  }
  ~AnalyticsEndToEnd() override {
    sink.Stop();
    fs::remove_all(save);
  }

  // The consent section as the game writes it, in the game's save folder, with the game's keys.
  void StoreGdprConsent() {
    const Korvelsoft::CoreSettings settings =
        Korvelsoft::LoadCoreSettings(std::string(PITFRAY_SOURCE_DIR) + "/content/settings/core.json");
    auto store = std::make_shared<Engine::SqlitePreferenceStore>(save.string());
    Engine::PlayerPrefs::Scope scope(store);
    {
      Korvelsoft::SaveGameManager manager(settings.secure, settings.autoSaveInterval);
      manager.secure.saveOnQuit = false;
      PersistenceTest::Section consent("UserConsent",
                                       std::string(R"({"GdprAccepted":1,"AgeRestrictedAccepted":-1})"));
      manager.RegisterSaveGameHandler(consent);
      manager.CreateOrLoadSaveData(true);
      ASSERT_TRUE(manager.SaveGame());
    }
    Engine::PlayerPrefs::Flush();
  }

  // One level played by the bot (by default); its report.
  JsonValue Play(const std::string& args = "--autoplay --seed 1") {
    const std::string command = "PITFRAY_AMPLITUDE_KEY=e2e-key PITFRAY_AMPLITUDE_SERVER=http://127.0.0.1:" +
                                std::to_string(sink.port()) + " '" + PITFRAY_EXE + "' --headless " + args +
                                " --save-dir '" + save.string() + "' --report - 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return Json::TryParse(out).value_or(JsonValue());
  }

  std::vector<JsonValue> Events() {
    std::vector<JsonValue> events;
    std::istringstream lines(printed.str());
    for (std::string line; std::getline(lines, line);) events.push_back(Json::Parse(line));
    return events;
  }

  fs::path save;
  std::ostringstream printed;
  Pitfray::AnalyticsSink sink{{.port = 0, .failFirst = 0}, printed};
};

const JsonValue& Member(const JsonValue& object, const char* name) {
  static const JsonValue none;
  const JsonValue* member = object.Find(name);
  return member ? *member : none;
}

// The user properties an "$identify" event sets, or null for another event.
const JsonValue* Set(const JsonValue& event) {
  if (Member(event, "event_type") != "$identify") return nullptr;
  return Member(event, "user_properties").Find("$set");
}

TEST_F(AnalyticsEndToEnd, WithConsentStoredALevelIsReportedFromSessionStartToItsEnd) {
  StoreGdprConsent();
  const JsonValue report = Play();
  ASSERT_TRUE(report.IsObject());
  const std::vector<JsonValue> events = Events();
  ASSERT_FALSE(events.empty());

  std::vector<std::string> types;
  for (const JsonValue& event : events) types.push_back(Member(event, "event_type").GetString());
  EXPECT_EQ(types.front(), "session_start");
  EXPECT_EQ(types.back(), "session_end");

  const JsonValue* started = nullptr;
  const JsonValue* finished = nullptr;
  std::vector<std::string> setNames;
  int levelsPlayedAtStart = -1;
  for (const JsonValue& event : events) {
    if (Member(event, "event_type") == "Level_Started") started = &event;
    if (Member(event, "event_type") == "Level_Finished") finished = &event;
    if (const JsonValue* set = Set(event)) {
      for (const auto& [name, value] : set->members()) setNames.push_back(name);
      if (const JsonValue* played = set->Find("Total_Levels_Played"); played && !started)
        levelsPlayedAtStart = static_cast<int>(played->GetInt64());
    }
    EXPECT_FALSE(Member(event, "device_id").GetString().empty());
  }
  ASSERT_NE(started, nullptr);
  ASSERT_NE(finished, nullptr);
  EXPECT_LT(started, finished);
  EXPECT_EQ(Json::Dump(Member(*started, "event_properties")), R"({"Level_ID":0})");
  // The level start counted before the event went out.
  EXPECT_EQ(levelsPlayedAtStart, 1);
  for (const char* name : {"Total_Levels_Played", "Currency_Soft", "First_Session_Minutes", "Game_Time"})
    EXPECT_NE(std::find(setNames.begin(), setNames.end(), name), setNames.end()) << name;

  // The end in its order, agreeing with the run's own report.
  const JsonValue& p = Member(*finished, "event_properties");
  std::vector<std::string> order;
  for (const auto& [name, value] : p.members()) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"Level_ID", "Coins_Earned", "Traps_Final", "Rounds_Finished",
                                             "Win_Loss"}));
  EXPECT_EQ(Member(p, "Level_ID"), Member(report, "levelPlayed"));
  EXPECT_EQ(Member(p, "Coins_Earned"), Member(report, "coinsGained"));
  EXPECT_EQ(Member(p, "Traps_Final"), Member(report, "trapsBuilt"));
  EXPECT_EQ(Member(p, "Rounds_Finished"), Member(report, "wavesCleared"));
  EXPECT_EQ(Member(p, "Win_Loss"), JsonValue(Member(report, "result") == "victory"));

  // Every event once: the client's retries never count twice.
  std::vector<std::string> ids;
  for (const JsonValue& event : events) ids.push_back(Member(event, "insert_id").GetString());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

// Started straight in the main level nobody is asked: without consent stored the level is played
// and nothing is sent.
TEST_F(AnalyticsEndToEnd, WithoutConsentStoredNothingIsSent) {
  const JsonValue report = Play("--autoplay --seed 1 --scene Main");
  ASSERT_TRUE(report.IsObject());
  EXPECT_NE(Member(report, "result"), "none");
  EXPECT_EQ(Member(report, "consent"), "Undefined");
  EXPECT_EQ(sink.AcceptedEvents(), 0u);
  EXPECT_EQ(printed.str(), "");
}

// A first start where nobody answers the dialog: the boot waits at it, nothing is sent, and the
// save the quit leaves has the question still open.
TEST_F(AnalyticsEndToEnd, AFirstStartThatNobodyAnswersSendsNothingAndStaysUnanswered) {
  const JsonValue report = Play("--max-seconds 10");
  ASSERT_TRUE(report.IsObject());
  EXPECT_EQ(Json::Dump(Member(report, "scenes")), R"(["Boot"])");
  EXPECT_EQ(Member(report, "consent"), "Undefined");
  EXPECT_EQ(sink.AcceptedEvents(), 0u);
  EXPECT_EQ(printed.str(), "");

  const Korvelsoft::CoreSettings settings =
      Korvelsoft::LoadCoreSettings(std::string(PITFRAY_SOURCE_DIR) + "/content/settings/core.json");
  auto store = std::make_shared<Engine::SqlitePreferenceStore>(save.string());
  Engine::PlayerPrefs::Scope scope(store);
  Korvelsoft::SecureStorage reader(settings.secure);
  reader.saveOnQuit = false;
  reader.Initialize();
  const auto consent = reader.GetObject<Korvelsoft::SaveDataWrapper>("UserConsent", std::nullopt);
  ASSERT_TRUE(consent);
  EXPECT_EQ(consent->data, R"({"GdprAccepted":-1,"AgeRestrictedAccepted":-1})");
}

// The bot accepts the dialog of a first start: from then on the tutorial's steps are reported, the
// build tutorial's and the replace tutorial's, each begun before it completes. Every trap built
// while the replace tutorial listens (the bot builds a second one while its last words are on)
// reports the replacement step.
TEST_F(AnalyticsEndToEnd, AcceptedAtTheFirstStartTheTutorialsStepsAreReported) {
  const JsonValue report = Play("--autoplay --seed 1");
  ASSERT_TRUE(report.IsObject());
  EXPECT_EQ(Json::Dump(Member(report, "scenes")), R"(["Boot","Tutorial"])")
      << "the quit comes as Main is asked for";
  EXPECT_EQ(Member(report, "consent"), "Accepted");
  std::vector<std::string> steps;
  for (const JsonValue& event : Events()) {
    const std::string type = Member(event, "event_type").GetString();
    if (type.rfind("Tutorial_", 0) != 0) continue;
    for (const auto& [name, value] : Member(event, "event_properties").members()) {
      const std::string step = type + " " + name + "=" + Json::Dump(value);
      if (steps.empty() || steps.back() != step || step != "Tutorial_Complete Tutorial_TrapRemoved=1")
        steps.push_back(step);
    }
  }
  const std::vector<std::string> expected{
      "Tutorial_Begin Tutorial_FirstTrapPlaced=1", "Tutorial_Complete Tutorial_FirstTrapPlaced=1",
      "Tutorial_Begin Tutorial_TrapReplaced=1",    "Tutorial_Begin Tutorial_TrapRemoved=1",
      "Tutorial_Complete Tutorial_TrapRemoved=1",  "Tutorial_Complete Tutorial_TrapReplaced=1"};
  ASSERT_GE(steps.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 6), expected);
}

}  // namespace
