/*
 * Checks the stored player record: its play time, its session data, and how it is saved and
 * loaded. Frame times are added to a total, and each whole minute newly reached goes to the
 * platforms as properties, with an event at certain marks. The tests move the record or the
 * fixture's clock to the moment they need and then look at the recorded calls. Restarts are played
 * through by Quit followed by StartAnalytics, so the record has to pass through the save in
 * between. The first-session flag is static and is reset around every fixture test.
 */
#include "framework/analytics/StandardProperties.h"

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "framework/analytics/PlayTimeTracker.h"
#include "framework/analytics/PropertiesSaveData.h"
#include "platform/codec/Json.h"

using namespace Korvelsoft::Analytics;
using AnalyticsTest::AnalyticsFixture;
using Calls = std::vector<std::string>;

namespace {

class PlayTimeTest : public AnalyticsFixture {
 protected:
  PlayTimeTest() {
    // The flag outlives the service and the fixture, so a test that ended the first session would
    // change what later tests see reported.
    StandardProperties::IsFirstSession = true;
    platform = AddPlatform();
  }
  ~PlayTimeTest() override { StandardProperties::IsFirstSession = true; }

  AnalyticsService& StartWithConsent() {
    AnalyticsService& analytics = StartAnalytics();
    SetGdpr(true);
    // Forgets the calls made during start-up, so that a test's list holds only what its own frames
    // caused.
    platform->calls.clear();
    return analytics;
  }
  // Throws if the last value was sent as any other type, so it checks the type as well as the
  // number.
  int32_t LastInt() const { return std::get<int32_t>(platform->lastValue); }

  std::shared_ptr<AnalyticsTest::RecordingPlatform> platform;
};

TEST_F(PlayTimeTest, AFreshRecordReportsMinuteZeroOnItsFirstFrame) {
  AnalyticsService& analytics = StartWithConsent();
  // The tracker bypasses the tracking switch: the platforms' consent is what counts.
  analytics.UpdatePlayTime(0.016f);
  EXPECT_EQ(platform->calls, (Calls{"SetProperty First_Session_Minutes", "SetProperty Game_Time"}));
  EXPECT_EQ(LastInt(), 0);
  EXPECT_TRUE(log.Contains("Minute '0' is not logged for MinutesPlayed user event."));
  // Minute 0 is now done and 1 is next, which is why the second frame below reports nothing.
  EXPECT_EQ(analytics.standardProperties.NextLoggedMinute, 1);
  analytics.UpdatePlayTime(0.016f);
  EXPECT_EQ(platform->calls.size(), 2u);
}

TEST_F(PlayTimeTest, EachNewWholeMinuteIsReportedAndOnlyTheMarksSendAnEvent) {
  AnalyticsService& analytics = StartWithConsent();
  StandardProperties& p = analytics.standardProperties;
  // 59.9 + 0.2 = 60.1 seconds, so this single frame crosses into minute 1.
  p.SecondsPlayed = 59.9;
  p.NextLoggedMinute = 1;
  analytics.UpdatePlayTime(0.2f);
  EXPECT_EQ(platform->calls, (Calls{"SetProperty First_Session_Minutes", "SetProperty Game_Time",
                                    "SendEvent Minutes_Played"}));
  EXPECT_EQ(platform->lastData, (AnalyticsData{{"Minutes", int32_t{1}}}));

  struct Case {
    int minute;
    Calls calls;
  };
  // Walks up through the minutes, with the expected calls for each. A minute sets Game_Time, and
  // those that are marks also send the event: 40 is one, while 45 and 121 are not.
  const Case cases[] = {
      {10, {"SetProperty First_Session_Minutes", "SetProperty Game_Time", "SendEvent Minutes_Played"}},
      // After minute 10 the first session's minutes are never set again.
      {11, {"SetProperty Game_Time"}},
      {15, {"SetProperty Game_Time", "SendEvent Minutes_Played"}},
      {40, {"SetProperty Game_Time", "SendEvent Minutes_Played"}},
      {45, {"SetProperty Game_Time"}},
      {100, {"SetProperty Game_Time", "SendEvent Minutes_Played"}},
      {121, {"SetProperty Game_Time"}},
  };
  for (const Case& c : cases) {
    platform->calls.clear();
    // Puts the total just short of the minute, for example 10 x 60 - 0.1 = 599.9, and the 0.2
    // second frame carries it to 600.1. The minutes jumped over between two rows are not reported
    // afterwards: each row gets a single report, for the minute reached.
    p.SecondsPlayed = c.minute * 60.0 - 0.1;
    analytics.UpdatePlayTime(0.2f);
    EXPECT_EQ(platform->calls, c.calls) << "minute " << c.minute;
    EXPECT_EQ(p.NextLoggedMinute, c.minute + 1);
  }
  EXPECT_EQ(LastInt(), 121);
}

TEST_F(PlayTimeTest, WithoutConsentNothingIsReportedButTheTimeStillCounts) {
  AnalyticsService& analytics = StartAnalytics();
  analytics.UpdatePlayTime(61.0f);
  EXPECT_TRUE(platform->calls.empty());
  // 61 seconds is minute 1, so the next one due is 2. The minute counts as handled although nobody
  // was told, and it is not made up for when consent comes later.
  EXPECT_EQ(analytics.standardProperties.NextLoggedMinute, 2);
}

// A frame time that is negative, infinite or not a number would poison the total for good (and
// turn its conversion to whole seconds into undefined behaviour).
TEST_F(PlayTimeTest, ABadFrameTimeIsIgnored) {
  AnalyticsService& analytics = StartWithConsent();
  analytics.UpdatePlayTime(5.0f);
  // One bad value of each kind; infinity is in the list because adding it once would leave the
  // total infinite from then on.
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    analytics.UpdatePlayTime(bad);
  EXPECT_DOUBLE_EQ(analytics.standardProperties.SecondsPlayed, 5.0);
  // Far more seconds than a 32-bit integer holds. The whole seconds are capped at 2147483647,
  // which is minute 35791394, so the next one due is 35791395.
  analytics.standardProperties.SecondsPlayed = 1e12;
  EXPECT_NO_FATAL_FAILURE(analytics.UpdatePlayTime(1.0f));
  EXPECT_EQ(analytics.standardProperties.NextLoggedMinute, std::numeric_limits<int32_t>::max() / 60 + 1);
}

TEST(PlayTimeTracker, TheMinuteMarks) {
  std::vector<int> marks;
  // Starts below zero and runs past the last mark, so a stray mark at either end would show. The
  // gaps widen from one minute up to 10, to five up to 30, ten up to 60 and twenty up to 120.
  for (int minute = -1; minute <= 130; ++minute)
    if (PlayTimeTracker::ShouldTrackMinutesPlayed(minute)) marks.push_back(minute);
  EXPECT_EQ(marks,
            (std::vector<int>{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 40, 50, 60, 80, 100, 120}));
}

class PropertiesTest : public AnalyticsFixture {
 protected:
  PropertiesTest() { StandardProperties::IsFirstSession = true; }
  ~PropertiesTest() override { StandardProperties::IsFirstSession = true; }
  // Uses the same formatter for the expected text and the test records, so a time given in ticks
  // can be compared with a stored one.
  std::string Date(int64_t ticks) { return Engine::Json::FormatUtcDateTime(ticks); }
};

TEST_F(PropertiesTest, TheSectionIsTheRecordAsJsonAndLaunchCountStaysOne) {
  AnalyticsService& first = StartAnalytics();
  first.UpdatePlayTime(12.5f);
  const std::string at = Date(START_TICKS);
  // Compares the whole text, because member names, their order and the number format are what
  // stored saves depend on.
  EXPECT_EQ(first.standardProperties.GetSaveData(),
            R"({"LaunchCount":1,"SessionStart":")" + at + R"(","FirstSeen":")" + at + R"(","LastSeen":")" +
                at + R"(","SecondsPlayed":12.5,"NextLoggedMinute":1,"RvCount":0})");
  Quit();
  // Moves the fixture's clock while no service is running, so the next start finds itself ten
  // minutes on.
  now += 10 * MINUTE;
  StartAnalytics();
  Quit();
  now += 10 * MINUTE;
  AnalyticsService& third = StartAnalytics();
  const StandardProperties& p = third.standardProperties;
  EXPECT_EQ(p.LaunchCount, 1);
  EXPECT_EQ(p.FirstSeen, START_TICKS);
  EXPECT_EQ(p.LastSeen, START_TICKS);
  // The start of the session is the one time that follows the clock. The third start is 20 minutes
  // after the first, and the play time of 12.5 seconds has survived both restarts.
  EXPECT_EQ(p.SessionStart, now);
  EXPECT_DOUBLE_EQ(p.SecondsPlayed, 12.5);
}

TEST_F(PropertiesTest, ALoadThreeMinutesAfterTheRecordWasMadeStartsANewSession) {
  StartAnalytics();
  Quit();
  now += 2 * MINUTE;
  StartAnalytics();
  EXPECT_TRUE(StandardProperties::IsFirstSession);
  Quit();
  // 2 + 1 = 3 minutes since the record was made, but just one since the previous start. The
  // session therefore ends by the age of the record, not by the gap between two starts.
  now += 1 * MINUTE;
  AnalyticsService& later = StartAnalytics();
  EXPECT_FALSE(StandardProperties::IsFirstSession);
  EXPECT_EQ(later.standardProperties.SessionStart, now);
}

TEST_F(PropertiesTest, AVersionOneSectionHasNoRewardedVideoCount) {
  const std::string at = Date(START_TICKS);
  const std::string record = R"({"LaunchCount":1,"SessionStart":")" + at + R"(","FirstSeen":")" + at +
                             R"(","LastSeen":")" + at +
                             R"(","SecondsPlayed":30.0,"NextLoggedMinute":1,"RvCount":7})";
  // The text does contain a count of 7, but the section is stored as version 1, so that member is
  // not read. The same text stored as version 2 further down gives 7.
  StoreSection(StandardProperties::SAVE_KEY, record, 1);
  AnalyticsService& analytics = StartAnalytics();
  EXPECT_EQ(analytics.standardProperties.RvCount, 0u);
  EXPECT_DOUBLE_EQ(analytics.standardProperties.SecondsPlayed, 30.0);
  Quit();
  StoreSection(StandardProperties::SAVE_KEY, record, 2);
  EXPECT_EQ(StartAnalytics().standardProperties.RvCount, 7u);
}

// The start-up goes on with a new record: a damaged section must neither stop it nor feed the
// play time a number whose conversion to whole seconds is undefined.
TEST_F(PropertiesTest, ADamagedSectionStartsANewRecord) {
  // Dated 100 minutes back, so a FirstSeen equal to the present time proves that nothing was taken
  // over from the damaged text.
  const std::string at = Date(START_TICKS - 100 * MINUTE);
  // Builds a record that is sound except for the play time, which goes in as raw JSON. This way
  // null, a quoted number, a negative one and a huge one can each be tried alone.
  auto with = [&at](const std::string& secondsPlayed) {
    return R"({"LaunchCount":1,"SessionStart":")" + at + R"(","FirstSeen":")" + at + R"(","LastSeen":")" +
           at + R"(","SecondsPlayed":)" + secondsPlayed + R"(,"NextLoggedMinute":1,"RvCount":0})";
  };
  const std::string damaged[] = {
      "not json",
      "[]",
      with("null"),
      with("1e300"),
      with("-5"),
      with("\"12\""),
      R"({"LaunchCount":1,"FirstSeen":"yesterday"})",
      R"({"LaunchCount":1.5})",
      R"({"RvCount":-1})",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    StoreSection(StandardProperties::SAVE_KEY, text, 2);
    log.Clear();
    AnalyticsService& analytics = StartAnalytics();
    const StandardProperties& p = analytics.standardProperties;
    EXPECT_TRUE(
        log.ContainsSubstring("The stored analytics properties could not be read, starting a new record"));
    EXPECT_EQ(p.LaunchCount, 1);
    EXPECT_EQ(p.FirstSeen, now);
    EXPECT_EQ(p.SecondsPlayed, 0.0);
    // The records built above store 1 here. A 0 shows that the whole record was started afresh,
    // not just its unreadable member.
    EXPECT_EQ(p.NextLoggedMinute, 0);
    Quit();
  }
}

TEST_F(PropertiesTest, TheSettersNeedAValueAndTheTrackingSwitch) {
  auto platform = AddPlatform();
  AnalyticsService& analytics = StartAnalytics();
  SetGdpr(true);
  // Consent is there but tracking has not started, so this value is dropped and not sent later.
  analytics.standardProperties.SetSegment("whales");
  EXPECT_TRUE(platform->calls.empty());
  analytics.StartTracking();
  // Removes the Initialize that StartTracking caused.
  platform->calls.clear();
  analytics.standardProperties.SetStartAppVersion("");
  analytics.standardProperties.SetSegment("");
  EXPECT_TRUE(log.Contains("No app version was given."));
  EXPECT_TRUE(log.Contains("No segment was given."));
  analytics.standardProperties.SetStartAppVersion("1.2.0");
  analytics.standardProperties.SetRVCount(4);
  // Neither empty text appears: it was logged and the call ended there.
  EXPECT_EQ(platform->calls, (Calls{"SetProperty Start_Version", "SetProperty RV_Count"}));
  EXPECT_EQ(std::get<uint32_t>(platform->lastValue), 4u);
  // The 4 went to the platforms only. The setter leaves the stored count as it was.
  EXPECT_EQ(analytics.standardProperties.RvCount, 0u);

  platform->calls.clear();
  analytics.standardEvents.SendTutorialStepStartedEvent(2, "Tutorial_FirstTrapPlaced");
  analytics.standardEvents.SendAdOfferedEvent("shop");
  EXPECT_EQ(platform->calls, (Calls{"SendEvent Tutorial_Begin", "SendEvent RV_Offered"}));
  // Holds the data of the latest event, so this checks the ad offer and not the tutorial step.
  EXPECT_EQ(platform->lastData, (AnalyticsData{{"Placement", std::string("shop")}}));
}

}  // namespace
