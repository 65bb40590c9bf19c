/*
 * Exercises the game's analytics from the events and variables it listens to through to the calls
 * a recording platform receives, and then the settings that decide where the data goes. In the
 * game tests the service is started first, consent is given next and the game object is
 * initialized last; raising an event then shows up as an ordered list of platform calls. The
 * settings tests write JSON to a temporary file and compare the loaded values or the exact error
 * text, with two environment variables able to override the file. The last test covers creating
 * the service with and without a key.
 */
#include "game/analytics/GameAnalytics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AnalyticsTestSupport.h"
#include "TestWorld.h"
#include "game/analytics/AnalyticsServiceCreator.h"
#include "game/analytics/AnalyticsTimeTracker.h"
#include "platform/content/ContentError.h"
#include "platform/vars/Variable.h"

using namespace Pitfray::Analytics;
using Korvelsoft::Analytics::AnalyticsData;
using Calls = std::vector<std::string>;

namespace {

class GameAnalyticsTest : public AnalyticsTest::AnalyticsFixture {
 protected:
  // The game object gets plain pointers to the fixture's events and variables, so they must be set
  // before a test calls Initialize.
  GameAnalyticsTest() {
    platform = AddPlatform();
    game.levelStartedEvent = &levelStarted;
    game.levelFinishedEvent = &levelEnd;
    game.levelsPlayed = &levelsPlayed;
    game.totalCoins = &totalCoins;
    game.coinsGained = &coinsGained;
    game.currentLevel = &currentLevel;
    game.wavesDefeated = &wavesDefeated;
  }

  // What the platform got after the start-up's own calls.
  void StartWithConsent(bool consent) {
    StartAnalytics();
    // Without consent SetGdpr is not called at all, so that case covers a player who has not
    // answered rather than one who refused.
    if (consent) SetGdpr(true);
    game.Initialize();
    // Drops the start-up calls so that a test can compare the complete list of what its own events
    // caused. A test that checks start-up itself must not use this helper.
    platform->calls.clear();
  }

  // Members are destroyed in reverse order, so the game, declared last, goes before the events and
  // variables it points to. Keep it below them.
  Engine::GameEvent levelStarted;
  Pitfray::LevelEndDataGameEvent levelEnd;
  Engine::Variable<int> levelsPlayed, totalCoins, coinsGained, currentLevel, wavesDefeated;
  std::shared_ptr<AnalyticsTest::RecordingPlatform> platform;
  GameAnalytics game;
};

TEST_F(GameAnalyticsTest, InitializeStartsTrackingAndSetsTheUserProperties) {
  levelsPlayed.SetValue(4);
  totalCoins.SetValue(250);
  StartAnalytics();
  SetGdpr(true);
  EXPECT_FALSE(game.IsInitialized());
  game.Initialize();
  EXPECT_TRUE(game.IsInitialized());
  // Consent was given before Initialize, yet the properties come only with it. The soft currency
  // is set last, which is why the last value is the 250 coins and not the 4 levels.
  EXPECT_EQ(platform->calls,
            (Calls{"Initialize", "SetProperty Total_Levels_Played", "SetProperty Currency_Soft"}));
  EXPECT_EQ(std::get<int32_t>(platform->lastValue), 250);
  // A second Initialize must change nothing, so the count stays at the three calls above.
  game.Initialize();
  EXPECT_EQ(platform->calls.size(), 3u);
}

TEST_F(GameAnalyticsTest, TheThirdLevelStartSetsThreeLevelsPlayedBeforeTheEvent) {
  levelsPlayed.SetValue(2);
  currentLevel.SetValue(2);
  StartWithConsent(true);
  levelStarted.Raise();
  // The count goes from 2 to 3 before the properties are sent, so the platform already has the new
  // total when the event arrives. The event's level comes from the current level, 2, and not from
  // that count.
  EXPECT_EQ(levelsPlayed.Value(), 3);
  EXPECT_EQ(platform->calls, (Calls{"SetProperty Total_Levels_Played", "SetProperty Currency_Soft",
                                    "SendEvent Level_Started"}));
  EXPECT_EQ(platform->lastData, (AnalyticsData{{"Level_ID", int32_t{2}}}));
}

TEST_F(GameAnalyticsTest, WithoutConsentNothingGoesOutButLevelsAreStillCounted) {
  StartWithConsent(false);
  levelStarted.Raise();
  levelEnd.Raise(Pitfray::LevelEndData{true, {"Spinner"}});
  // Counting happens in the game's own variable and does not depend on consent, so the total is
  // right if consent comes later. The level end adds nothing to it.
  EXPECT_EQ(levelsPlayed.Value(), 1);
  EXPECT_TRUE(platform->calls.empty());
}

// The end runs inside the level-end event, after the listeners registered later (the level's own,
// such as the end-of-level coin pick-up): what they credit is counted.
TEST_F(GameAnalyticsTest, ALostLevelReportsItsResultInOrderWithTheLastCoinsCounted) {
  StartWithConsent(true);
  // These are set after start-up, so the event has to read the variables when the level ends and
  // not use values kept from Initialize.
  currentLevel.SetValue(1);
  coinsGained.SetValue(30);
  wavesDefeated.SetValue(2);
  // Registered after the game's own listener and adds 12 to the 30 coins. A report built straight
  // away in the game's listener would say 30; the expected 42 proves that it waits for the later
  // ones.
  Engine::Subscription pickUp = levelEnd.AddListener(
      [this](const Pitfray::LevelEndData&) { coinsGained.SetValue(coinsGained.Value() + 12); });
  levelEnd.Raise(Pitfray::LevelEndData{false, {"Spinner", "FirePit"}});
  // A level end sends the event alone, without setting the user properties again as a level start
  // does.
  EXPECT_EQ(platform->calls, Calls{"SendEvent Level_Finished"});
  EXPECT_EQ(platform->lastData,
            (AnalyticsData{{"Level_ID", int32_t{1}},
                           {"Coins_Earned", int32_t{42}},
                           {"Traps_Final", std::vector<std::string>{"Spinner", "FirePit"}},
                           {"Rounds_Finished", int32_t{2}},
                           {"Win_Loss", false}}));
}

TEST_F(GameAnalyticsTest, TutorialEventsAreDroppedUntilInitialize) {
  StartAnalytics();
  SetGdpr(true);
  game.SendTutorialBegin("Tutorial_FirstTrapPlaced");
  // Consent is already given here, so it is the missing Initialize that holds the event back.
  EXPECT_EQ(platform->calls, Calls{});
  game.Initialize();
  platform->calls.clear();
  game.SendTutorialBegin("Tutorial_FirstTrapPlaced");
  game.SendTutorialFinished("Tutorial_TrapReplaced");
  EXPECT_EQ(platform->calls, (Calls{"SendEvent Tutorial_Begin", "SendEvent Tutorial_Complete"}));
  // The step name becomes the key, with 1 as its value. Only the data of the last event is kept,
  // so this is the finished step and not the begun one.
  EXPECT_EQ(platform->lastData, (AnalyticsData{{"Tutorial_TrapReplaced", int32_t{1}}}));
}

TEST_F(GameAnalyticsTest, TheTimeTrackerFeedsEveryFrameIntoThePlayTime) {
  Korvelsoft::Analytics::AnalyticsService& analytics = StartAnalytics();
  Pitfray::Testing::TestWorld world;
  world.Create("Tracker").AddComponent<AnalyticsTimeTracker>();
  world.Step(60);
  // Sixty steps have to add up to one second, which makes each frame 1/60 s. The tolerance allows
  // for rounding in the sum.
  EXPECT_NEAR(analytics.standardProperties.SecondsPlayed, 1.0, 1e-4);
}

// A settings file of the test's own, with the Amplitude variables cleared around it.
class AnalyticsContentTest : public testing::Test {
 protected:
  AnalyticsContentTest() {
    // The environment overrides the file, so a value set on the developer's machine would
    // otherwise change the results. The destructor clears both again because a test may set them
    // itself.
    unsetenv("PITFRAY_AMPLITUDE_KEY");
    unsetenv("PITFRAY_AMPLITUDE_SERVER");
  }
  ~AnalyticsContentTest() override {
    unsetenv("PITFRAY_AMPLITUDE_KEY");
    unsetenv("PITFRAY_AMPLITUDE_SERVER");
    std::filesystem::remove(path);
  }
  AnalyticsContent Load(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the next line reads it. The second argument below is the name shown in error messages
    // in place of the temporary path.
    std::ofstream(path) << text;
    return LoadAnalyticsContent(path, "content/settings/analytics.json");
  }
  // Turns the outcome into text so that tests can compare whole messages. Other exception types
  // are not caught and fail the test.
  std::string Error(const std::string& text) {
    try {
      Load(text);
    } catch (const Engine::ContentError& e) {
      return e.what();
    }
    return "no error";
  }
  // The process id keeps test processes that run at the same time from overwriting each other's
  // file.
  std::string path =
      (std::filesystem::temp_directory_path() / ("pitfray-analytics-" + std::to_string(::getpid()) + ".json"))
          .string();
};

TEST_F(AnalyticsContentTest, EveryMemberIsReadAndChecked) {
  AnalyticsContent c = Load(R"({"logAnalyticsEvents": false, "amplitude": {"trackOnDesktop": true,
      "releaseKey": "abc", "serverUrl": "http://127.0.0.1:8765", "flushQueueSize": 5, "flushIntervalSeconds": 0,
      "uploadBatchSize": 2, "maxQueuedEvents": 100}})");
  EXPECT_FALSE(c.analytics.logAnalyticsEvents);
  EXPECT_TRUE(c.amplitude.trackOnDesktop);
  // This field and the next are absent from the JSON and keep their defaults, one false and one
  // true, so a partly filled section doesn't reset the rest.
  EXPECT_FALSE(c.amplitude.trackOnAndroid);
  EXPECT_TRUE(c.amplitude.trackSessionEvents);
  EXPECT_EQ(c.amplitude.ApiKey(), "abc");
  EXPECT_EQ(c.amplitude.serverUrl, "http://127.0.0.1:8765");
  EXPECT_EQ(c.amplitude.flushQueueSize, 5);
  // Zero is a valid interval, whereas a batch size of zero is rejected further down.
  EXPECT_EQ(c.amplitude.flushIntervalSeconds, 0);
  EXPECT_EQ(c.amplitude.uploadBatchSize, 2);
  EXPECT_EQ(c.amplitude.maxQueuedEvents, 100);

  AnalyticsContent defaults = Load("{}");
  EXPECT_TRUE(defaults.analytics.logAnalyticsEvents);
  EXPECT_FALSE(defaults.amplitude.trackOnDesktop);
  EXPECT_EQ(defaults.amplitude.serverUrl, "https://api2.amplitude.com");
  EXPECT_EQ(defaults.amplitude.flushQueueSize, 30);

  const std::string file = "content/settings/analytics.json: ";
  // Field names are case-sensitive, and a misspelt one is an error instead of being ignored, so a
  // typing slip can't silently leave the default in force. The message gives the file and the
  // dotted path to the field.
  EXPECT_EQ(Error(R"({"amplitude": {"releasekey": "x"}})"), file + "amplitude.releasekey: unknown field");
  EXPECT_EQ(Error(R"({"logAnalyticsEvents": 1})"),
            file + "logAnalyticsEvents: expected a boolean, found number");
  EXPECT_EQ(Error(R"({"amplitude": {"uploadBatchSize": 0}})"),
            file + "amplitude.uploadBatchSize: must be between 1 and 1000, is 0");
  // Plain http only to this machine: anything else would carry the key in the clear.
  EXPECT_NE(Error(R"({"amplitude": {"serverUrl": "http://analytics.example.com"}})")
                .find(file + "amplitude.serverUrl: "),
            std::string::npos);
}

TEST_F(AnalyticsContentTest, TheEnvironmentWinsAndItsServerIsCheckedToo) {
  setenv("PITFRAY_AMPLITUDE_KEY", "from-env", 1);
  setenv("PITFRAY_AMPLITUDE_SERVER", "http://127.0.0.1:9999", 1);
  AnalyticsContent c = Load(R"({"amplitude": {"releaseKey": "from-file"}})");
  EXPECT_EQ(c.amplitude.ApiKey(), "from-env");
  EXPECT_EQ(c.amplitude.serverUrl, "http://127.0.0.1:9999");
  // An address in a private network is still not this machine, so plain http is refused. The
  // message must name the variable, since the file has no server entry to correct.
  setenv("PITFRAY_AMPLITUDE_SERVER", "http://10.0.0.1", 1);
  const std::string error = Error(R"({"amplitude": {"releaseKey": "secret-key"}})");
  EXPECT_EQ(error.find("content/settings/analytics.json: PITFRAY_AMPLITUDE_SERVER (environment): "), 0u)
      << error;
  // The key from the file and the one from the environment are both loaded at this point, and
  // neither may appear in an error that could end up in a log.
  EXPECT_EQ(error.find("secret-key"), std::string::npos);
  EXPECT_EQ(error.find("from-env"), std::string::npos);
}

TEST(AnalyticsServiceCreator, WithoutAKeyThereIsNoClientAndOneLineSaysSo) {
  Engine::Debug::Capture log;
  Engine::Debug::SetQuiet(true);
  GameAnalyticsSettings analytics;
  Korvelsoft::Analytics::AmplitudeSettings amplitude;
  AnalyticsServiceCreator creator;
  creator.analyticsSettings = &analytics;
  creator.amplitudeSettings = &amplitude;
  auto service = creator.CreateService();
  // A missing key still yields a full service, so callers need no null check; only the client that
  // would send the data is absent.
  ASSERT_NE(dynamic_cast<Korvelsoft::Analytics::AnalyticsService*>(service.get()), nullptr);
  EXPECT_EQ(creator.client(), nullptr);
  ASSERT_EQ(log.written().size(), 1u);
  EXPECT_EQ(log.written()[0],
            "Amplitude: No API key (amplitude.releaseKey or PITFRAY_AMPLITUDE_KEY): analytics are not sent.");

  // The creator holds a pointer to these settings, so the second call sees the new key without
  // being set up again.
  amplitude.releaseKey = "k";
  service = creator.CreateService();
  EXPECT_NE(creator.client(), nullptr);
  Engine::Debug::SetQuiet(false);
}

}  // namespace
