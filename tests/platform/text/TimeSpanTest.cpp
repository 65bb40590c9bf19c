/*
 * Checks a tick-based duration type: how a tick count splits into components and totals, how it
 * prints, how seconds convert to ticks, and which exception an out-of-range result raises. Table
 * rows start from a raw tick count, a number of seconds or a format string and are compared with
 * stored results. Texts come from two routes that treat signs differently: the span's own
 * ToString, and Compose, which hands the separate components to String::Format. Exceptions are
 * part of the contract, so their types are compared too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/FormatException.h"
#include "platform/text/String.h"
#include "platform/text/TimeSpan.h"

using namespace Engine;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The framework's duration texts compose six components: days, hours, total hours, minutes,
// total minutes, seconds.
std::string Compose(const char* format, const TimeSpan& t) {
  return String::Format(format, t.Days(), t.Hours(), t.TotalHours(), t.Minutes(), t.TotalMinutes(),
                        t.Seconds());
}

// One tick is 100 ns, so 10,000,000 ticks make a second. The field c holds the text of ToString
// without a format, g and G those of the formats with the same letters, and the last three the
// texts built by Compose.
struct SpanCase {
  int64_t ticks;
  int days, hours, minutes, seconds, milliseconds;
  double totalHours, totalMinutes, totalSeconds;
  const char *c, *g, *G, *daysText, *hoursText, *secondsText;
};

// Golden rows printed by tools/textgolden on the platform's runtime.
TEST(TimeSpan, ComponentsTotalsAndTextsMatchThePlatform) {
  // The first row is -425 s, which splits into -7 minutes and -5 seconds: the components carry the
  // sign themselves. ToString therefore writes one leading minus, -00:07:05, while Compose prints
  // both signs, -7:-05. In the INT64_MIN row the magnitude is one more than int64 can hold, so
  // plain negation of the ticks before printing would overflow.
  const SpanCase cases[] = {
      {-4250000000LL, 0, 0, -7, -5, 0, -0.11805555555555555, -7.0833333333333339, -425.0, "-00:07:05",
       "-0:07:05", "-0:00:07:05.0000000", "0 days", "0 hours", "-7:-05"},
      {90000000000LL, 0, 2, 30, 0, 0, 2.5, 150.0, 9000.0, "02:30:00", "2:30:00", "0:02:30:00.0000000",
       "0 days", "3 hours", "30:00"},
      {-864000000000LL, -1, 0, 0, 0, 0, -24.0, -1440.0, -86400.0, "-1.00:00:00", "-1:0:00:00",
       "-1:00:00:00.0000000", "-1 days", "-24 hours", "0:00"},
      {590000000LL, 0, 0, 0, 59, 0, 0.016388888888888887, 0.98333333333333339, 59.0, "00:00:59", "0:00:59",
       "0:00:00:59.0000000", "0 days", "0 hours", "0:59"},
      {132000000000LL, 0, 3, 40, 0, 0, 3.6666666666666665, 220.0, 13200.0, "03:40:00", "3:40:00",
       "0:03:40:00.0000000", "0 days", "4 hours", "40:00"},
      {1908000000000LL, 2, 5, 0, 0, 0, 53.0, 3180.0, 190800.0, "2.05:00:00", "2:5:00:00",
       "2:05:00:00.0000000", "2 days", "53 hours", "0:00"},
      {12350000LL, 0, 0, 0, 1, 235, 0.00034305555555555554, 0.020583333333333335, 1.2349999999999999,
       "00:00:01.2350000", "0:00:01.235", "0:00:00:01.2350000", "0 days", "0 hours", "0:01"},
      {-1LL, 0, 0, 0, 0, 0, -2.7777777777777777E-11, -1.6666666666666667E-09, -1E-07, "-00:00:00.0000001",
       "-0:00:00.0000001", "-0:00:00:00.0000001", "0 days", "0 hours", "0:00"},
      {-109210000000LL, 0, -3, -2, -1, 0, -3.033611111111111, -182.01666666666668, -10921.0, "-03:02:01",
       "-3:02:01", "-0:03:02:01.0000000", "0 days", "-3 hours", "-2:-01"},
      {4250000000LL, 0, 0, 7, 5, 0, 0.11805555555555555, 7.0833333333333339, 425.0, "00:07:05", "0:07:05",
       "0:00:07:05.0000000", "0 days", "0 hours", "7:05"},
      {9223372036854775807LL, 10675199, 2, 48, 5, 477, 256204778.80152154, 15372286728.091293,
       922337203685.47754, "10675199.02:48:05.4775807", "10675199:2:48:05.4775807",
       "10675199:02:48:05.4775807", "10675199 days", "256204779 hours", "48:05"},
      {INT64_MIN, -10675199, -2, -48, -5, -477, -256204778.80152154, -15372286728.091293, -922337203685.47754,
       "-10675199.02:48:05.4775808", "-10675199:2:48:05.4775808", "-10675199:02:48:05.4775808",
       "-10675199 days", "-256204779 hours", "-48:-05"},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.ticks);
    TimeSpan t(c.ticks);
    EXPECT_EQ(t.Days(), c.days);
    EXPECT_EQ(t.Hours(), c.hours);
    EXPECT_EQ(t.Minutes(), c.minutes);
    EXPECT_EQ(t.Seconds(), c.seconds);
    EXPECT_EQ(t.Milliseconds(), c.milliseconds);
    // The totals are compared exactly, not within a tolerance, so reordering the arithmetic behind
    // them can fail a row through the last bit alone.
    EXPECT_EQ(t.TotalHours(), c.totalHours);
    EXPECT_EQ(t.TotalMinutes(), c.totalMinutes);
    EXPECT_EQ(t.TotalSeconds(), c.totalSeconds);
    EXPECT_EQ(t.ToString(), c.c);
    EXPECT_EQ(t.ToString("g", CultureInfo::InvariantCulture()), c.g);
    EXPECT_EQ(t.ToString("G", CultureInfo::InvariantCulture()), c.G);
    EXPECT_EQ(Compose("{0:0} days", t), c.daysText);
    // The format rounds the total hours, with halves going away from zero: 2.5 prints as 3 hours
    // and 3.67 as 4. A small negative total such as -0.118 prints as 0 without a minus sign.
    EXPECT_EQ(Compose("{2:0} hours", t), c.hoursText);
    EXPECT_EQ(Compose("{3:0}:{5:00}", t), c.secondsText);
  }
}

// The trailing underscore in kNaN_ keeps the enumerator apart from the constant kNaN, since an
// unscoped enum puts its names into the surrounding namespace.
enum SecondsError { kNone, kOverflow, kNaN_ };
struct SecondsCase {
  double seconds;
  int64_t ticks;
  SecondsError error;
};

// The result is a whole number of milliseconds, 10,000 ticks apiece: 1.2345678 s becomes 1.235 s
// or 12350000 ticks, and 0.0005 s becomes 1 ms or 10000 ticks. The upper limit is stricter than
// the tick range: 922337203685.477 s would still fit int64, yet an overflow is expected. NaN
// raises a different exception from infinity.
TEST(TimeSpan, FromSecondsRoundsToTheMillisecondHalfAwayFromZero) {
  const SecondsCase cases[] = {
      {-0.0005, -10000LL, kNone},
      {0.0005, 10000LL, kNone},
      {0.0015, 20000LL, kNone},
      {2.0004999, 20000000LL, kNone},
      {1.2345678, 12350000LL, kNone},
      {0.1, 1000000LL, kNone},
      {-0.00025, 0LL, kNone},
      {1.0005, 10010000LL, kNone},
      {922337203685.477, 0, kOverflow},
      {922337203685.47754, 0, kOverflow},
      {1E+20, 0, kOverflow},
      {kInf, 0, kOverflow},
      {kNaN, 0, kNaN_},
  };
  for (const SecondsCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    switch (c.error) {
      case kNone:
        EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).Ticks(), c.ticks);
        break;
      case kOverflow:
        EXPECT_THROW(TimeSpan::FromSeconds(c.seconds), std::overflow_error);
        break;
      case kNaN_:
        EXPECT_THROW(TimeSpan::FromSeconds(c.seconds), std::invalid_argument);
        break;
    }
  }
  EXPECT_EQ(TimeSpan::FromMinutes(3).Ticks(), 3 * TimeSpan::TicksPerMinute);
}

struct CustomCase {
  const char* format;
  const char* positive;  // nullptr: the format throws, `third` is the message
  const char* negative;
  const char* third;
};

TEST(TimeSpan, CustomFormatsMatchThePlatform) {
  // The spans are 2 min 5.5 s, its negative, and 1 day 02:03:04.050. Custom formats drop the sign,
  // so the first two give the same text, whereas t and T keep it. Literals must be escaped or
  // quoted, which is why mm:ss throws. A lone letter is taken as a standard format unless a
  // percent sign precedes it: %m gives the minutes.
  const TimeSpan positive = TimeSpan::FromSeconds(125.5), negative = TimeSpan::FromSeconds(-125.5);
  const TimeSpan third(1, 2, 3, 4, 50);
  const CustomCase cases[] = {
      {"mm\\:ss", "02:05", "02:05", "03:04"},
      {"m\\:ss", "2:05", "2:05", "3:04"},
      {"hh\\:mm\\:ss", "00:02:05", "00:02:05", "02:03:04"},
      {"%m", "2", "2", "3"},
      {"d\\.hh\\:mm\\:ss\\.fff", "0.00:02:05.500", "0.00:02:05.500", "1.02:03:04.050"},
      {"ss\\.FFF", "05.5", "05.5", "04.05"},
      {"'x'mm", "x02", "x02", "x03"},
      {"\"q\\\"\"ss", "q\"05", "q\"05", "q\"04"},
      {"hh", "00", "00", "02"},
      {"\\x\\:\\y", "x:y", "x:y", "x:y"},
      {"fffffff", "5000000", "5000000", "0500000"},
      {"FFFFFFF", "5", "5", "05"},
      {"dddddddd", "00000000", "00000000", "00000001"},
      {"mm:ss", nullptr, nullptr, "Input string was not in a correct format."},
      {"mmm", nullptr, nullptr, "Input string was not in a correct format."},
      {"ffffffff", nullptr, nullptr, "Input string was not in a correct format."},
      {"ddddddddd", nullptr, nullptr, "Input string was not in a correct format."},
      {"hh:", nullptr, nullptr, "Input string was not in a correct format."},
      {"\\", nullptr, nullptr, "Input string was not in a correct format."},
      {"'abc", nullptr, nullptr, "Cannot find a matching quote character for the character '''."},
      {"mm mm", nullptr, nullptr, "Input string was not in a correct format."},
      {"%%", nullptr, nullptr, "Input string was not in a correct format."},
      {"t", "00:02:05.5000000", "-00:02:05.5000000", "1.02:03:04.0500000"},
      {"T", "00:02:05.5000000", "-00:02:05.5000000", "1.02:03:04.0500000"},
      {"x", nullptr, nullptr, "Input string was not in a correct format."},
  };
  for (const CustomCase& c : cases) {
    SCOPED_TRACE(c.format);
    if (c.positive) {
      EXPECT_EQ(positive.ToString(c.format), c.positive);
      EXPECT_EQ(negative.ToString(c.format), c.negative);
      EXPECT_EQ(third.ToString(c.format), c.third);
    } else {
      // The formatted text is discarded; reaching ADD_FAILURE means nothing was thrown. The
      // message is compared whole, so its wording is part of what callers may rely on.
      try {
        positive.ToString(c.format);
        ADD_FAILURE() << "no FormatException";
      } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), c.third);
      }
    }
  }
}

TEST(TimeSpan, CheckedArithmetic) {
  EXPECT_EQ((TimeSpan(1, 0, 0) - TimeSpan(0, 30, 0)).TotalMinutes(), 30.0);
  // One tick past the maximum must throw instead of wrapping around.
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
  // The minimum has no positive counterpart in int64, so negating it cannot be represented.
  EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
  // Components that exceed the tick range raise out_of_range from the constructor, unlike the
  // overflow_error of the operators above. The range ends at about 10675199 days, far below
  // INT32_MAX.
  EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, 0, 0), std::out_of_range);
  EXPECT_LT(TimeSpan(-1), TimeSpan::Zero());
}

}  // namespace
