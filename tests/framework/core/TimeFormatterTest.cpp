/*
 * Checks how time spans are turned into display text and how the serializable span converts
 * between seconds, minutes, ticks and the engine's type. Spans are plain values, so the tests
 * share no state.
 */
#include "framework/core/TimeFormatter.h"

#include <gtest/gtest.h>

#include "framework/core/TimeSpanSerializable.h"

using Engine::TimeSpan;
using Korvelsoft::TimeFormatter;
using Korvelsoft::TimeSpanSerializable;

namespace {

TEST(TimeFormatterTest, PicksTheFormatOfTheLargestUnit) {
  struct Case {
    TimeSpan span;
    const char* expected;
  };
  // 2 h 30 min is 2.5 total hours and rounds to 3. For -425 s both parts keep their sign: -7
  // minutes and -5 seconds give "-7:-05".
  const Case cases[] = {
      {TimeSpan(2, 5, 0, 0), "2 days"},
      {TimeSpan(3, 40, 0), "4 hours"},  // total hours, rounded by the "0" format
      {TimeSpan(2, 30, 0), "3 hours"},
      {TimeSpan(0, 7, 5), "7:05"},
      {TimeSpan(0, 0, 59), "0:59"},
      {TimeSpan::FromDays(-1), "-1 days"},
      {TimeSpan::FromSeconds(-425), "-7:-05"},
      {TimeSpan::Zero(), "0:00"},
  };
  const TimeFormatter formatter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(formatter.Format(c.span), c.expected);
  }
}

TEST(TimeFormatterTest, OwnFormatsGetAllSixArguments) {
  TimeFormatter f;
  f.formatSeconds = "{0}|{1}|{2:0.00}|{3}|{4:0.0}|{5}";
  // The span is 1 min 30 s, so arguments 2 and 4 are totals: 0.025 hours shows as 0.03, and 1.5
  // minutes as 1.5.
  EXPECT_EQ(f.Format(TimeSpan(0, 0, 1, 30)), "0|0|0.03|1|1.5|30");
}

TEST(TimeSpanSerializableTest, KeepsTicks) {
  EXPECT_EQ(TimeSpanSerializable(1.5).ticks, 15'000'000);
  EXPECT_EQ(TimeSpanSerializable(0.0004).ticks, 0);       // rounded to whole milliseconds
  EXPECT_EQ(TimeSpanSerializable(0.0005).ticks, 10'000);  // half away from zero
  // The argument type decides the unit: an int counts minutes, a double counts seconds.
  EXPECT_EQ(TimeSpanSerializable(2).ticks, 2 * TimeSpan::TicksPerMinute);
  EXPECT_EQ(TimeSpanSerializable().ticks, 0);

  TimeSpanSerializable s(TimeSpan(0, 1, 2));
  EXPECT_FLOAT_EQ(s.Seconds(), 62.0f);
  TimeSpan back = s;
  EXPECT_EQ(back, TimeSpan(0, 1, 2));
  s.SetSpan(TimeSpan::FromMilliseconds(250));
  EXPECT_FLOAT_EQ(s.Seconds(), 0.25f);
  EXPECT_EQ(s.Span().Ticks(), 2'500'000);
}

}  // namespace
