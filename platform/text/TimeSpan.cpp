/*
 * Builds durations from separate parts or fractional units and turns them back into totals or
 * text. The state is one signed 64-bit tick count, so the constructors and operators here test the
 * range before they store or return a result. For text, AppendTo has Split produce a sign and
 * non-negative parts, then writes a fixed layout or hands the pattern to AppendCustom. The fixed
 * layouts write the sign themselves; the custom path leaves it out.
 */
#include "platform/text/TimeSpan.h"

#include <cmath>
#include <stdexcept>

#include "platform/text/FormatException.h"

namespace Engine {
namespace {
constexpr char kOverflow[] = "TimeSpan overflowed because the duration is too long.";
constexpr int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
constexpr int64_t kMinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;

// The platform scales by reciprocals, which shows in the last digit (1.235 s totals 1.2349999999999999).
constexpr double kMillisecondsPerTick = 1.0 / TimeSpan::TicksPerMillisecond;
constexpr double kSecondsPerTick = 1.0 / TimeSpan::TicksPerSecond;
constexpr double kMinutesPerTick = 1.0 / TimeSpan::TicksPerMinute;
constexpr double kHoursPerTick = 1.0 / TimeSpan::TicksPerHour;
constexpr double kDaysPerTick = 1.0 / TimeSpan::TicksPerDay;

// Rounds by adding half a millisecond in the direction of the sign and letting the cast cut off
// the rest: -2.5 ms becomes -3.0, then -3, then -30000 ticks.
TimeSpan Interval(double value, int scale) {
  // NaN fails both range comparisons below, so without this test it would reach the integer cast.
  if (std::isnan(value))
    throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
  double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
  // Tested while still a double, because casting an out-of-range double to int64_t is undefined.
  // Infinities stop here too.
  if (millis > static_cast<double>(kMaxMilliseconds) || millis < static_cast<double>(kMinMilliseconds))
    throw std::overflow_error(kOverflow);
  return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

struct Parts {
  bool negative;
  int64_t days, hours, minutes, seconds, fraction;
};

// Divides before it changes the sign, so even INT64_MIN works, whose own negation does not fit.
// For -425 s the day is 0 and the time becomes 4250000000 ticks, giving 7 minutes and 5 seconds
// with negative set.
Parts Split(int64_t ticks) {
  int64_t day = ticks / TimeSpan::TicksPerDay;
  int64_t time = ticks % TimeSpan::TicksPerDay;
  if (ticks < 0) {
    day = -day;
    time = -time;
  }
  return Parts{ticks < 0,
               day,
               time / TimeSpan::TicksPerHour % 24,
               time / TimeSpan::TicksPerMinute % 60,
               time / TimeSpan::TicksPerSecond % 60,
               time % TimeSpan::TicksPerSecond};
}

// Pads but never shortens: 5 at two digits gives 05, 123 stays 123. The value must not be
// negative, or the zeros would land before its minus sign.
void AppendPadded(std::string& out, int64_t value, int minDigits) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  out += digits;
}

int64_t Pow10(int n) {
  int64_t v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

size_t RepeatCount(std::string_view format, size_t pos) {
  size_t n = 1;
  while (pos + n < format.size() && format[pos + n] == format[pos]) n++;
  return n;
}

// Each case sets len to the number of format characters it used, and the loop steps on by that
// much. The sign is not written, so -425 s under mm\:ss reads 07:05. A character that is no token,
// such as a bare colon, throws.
void AppendCustom(std::string& out, const Parts& p, std::string_view format) {
  size_t i = 0;
  while (i < format.size()) {
    char ch = format[i];
    size_t len = 1;
    switch (ch) {
      case 'h':
      case 'm':
      case 's': {
        len = RepeatCount(format, i);
        if (len > 2) throw FormatException();
        AppendPadded(out, ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds, static_cast<int>(len));
        break;
      }
      case 'd':
        len = RepeatCount(format, i);
        if (len > 8) throw FormatException();
        AppendPadded(out, p.days, static_cast<int>(len));
        break;
      case 'f':
        len = RepeatCount(format, i);
        if (len > 7) throw FormatException();
        // Cuts digits off rather than rounding: a fraction of 1299999 under ff is divided by
        // 100000 and gives 12.
        AppendPadded(out, p.fraction / Pow10(7 - static_cast<int>(len)), static_cast<int>(len));
        break;
      case 'F': {
        len = RepeatCount(format, i);
        if (len > 7) throw FormatException();
        int64_t v = p.fraction / Pow10(7 - static_cast<int>(len));
        int effective = static_cast<int>(len);
        // Counts the width down with each dropped zero, so leading zeros survive: 0500000 under
        // FFF gives 50, then 5 at width 2, written 05. A zero fraction writes nothing.
        while (effective > 0 && v % 10 == 0) {
          v /= 10;
          effective--;
        }
        if (effective > 0) AppendPadded(out, v, effective);
        break;
      }
      case '\'':
      case '"': {
        size_t pos = i + 1;
        bool closed = false;
        while (pos < format.size()) {
          char c = format[pos++];
          if (c == ch) {
            closed = true;
            break;
          }
          if (c == '\\') {
            if (pos >= format.size()) throw FormatException();
            out.push_back(format[pos++]);
          } else {
            out.push_back(c);
          }
        }
        if (!closed)
          throw FormatException(std::string("Cannot find a matching quote character for the character '") +
                                ch + "'.");
        len = pos - i;
        break;
      }
      case '%':
        // Lets one token stand alone: a bare h is taken as a standard format and throws, while %h
        // gets here. Refusing %% keeps the recursion one level deep.
        if (i + 1 >= format.size() || format[i + 1] == '%') throw FormatException();
        AppendCustom(out, p, format.substr(i + 1, 1));
        len = 2;
        break;
      case '\\':
        if (i + 1 >= format.size()) throw FormatException();
        out.push_back(format[i + 1]);
        len = 2;
        break;
      default:
        throw FormatException();
    }
    i += len;
  }
}
}  // namespace

// Parts need not be normalised: 1 hour and -30 minutes make 1800 s. Widening comes before
// multiplying, so extreme int arguments cannot overflow ahead of the range test.
TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
  int64_t total = int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
  if (total > INT64_MAX / TicksPerSecond || total < INT64_MIN / TicksPerSecond)
    throw std::out_of_range(kOverflow);
  _ticks = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  int64_t total =
      (int64_t{days} * 3600 * 24 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
      milliseconds;
  if (total > kMaxMilliseconds || total < kMinMilliseconds) throw std::out_of_range(kOverflow);
  _ticks = total * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) {
  return Interval(value, 86400000);
}
TimeSpan TimeSpan::FromHours(double value) {
  return Interval(value, 3600000);
}
TimeSpan TimeSpan::FromMinutes(double value) {
  return Interval(value, 60000);
}
TimeSpan TimeSpan::FromSeconds(double value) {
  return Interval(value, 1000);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
  return Interval(value, 1);
}

double TimeSpan::TotalDays() const {
  return static_cast<double>(_ticks) * kDaysPerTick;
}
double TimeSpan::TotalHours() const {
  return static_cast<double>(_ticks) * kHoursPerTick;
}
double TimeSpan::TotalMinutes() const {
  return static_cast<double>(_ticks) * kMinutesPerTick;
}
double TimeSpan::TotalSeconds() const {
  return static_cast<double>(_ticks) * kSecondsPerTick;
}
double TimeSpan::TotalMilliseconds() const {
  // MaxValue() comes to about 922337203685477.58 ms, so both ends are clamped to the
  // whole-millisecond limits.
  double v = static_cast<double>(_ticks) * kMillisecondsPerTick;
  if (v > static_cast<double>(kMaxMilliseconds)) return static_cast<double>(kMaxMilliseconds);
  if (v < static_cast<double>(kMinMilliseconds)) return static_cast<double>(kMinMilliseconds);
  return v;
}

TimeSpan TimeSpan::operator-() const {
  if (_ticks == INT64_MIN)
    throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
  return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  int64_t r;
  if (__builtin_add_overflow(_ticks, other._ticks, &r)) throw std::overflow_error(kOverflow);
  return TimeSpan(r);
}

// Subtracts directly instead of adding the negation, so taking MinValue() from a negative span
// works where negating it first would throw.
TimeSpan TimeSpan::operator-(TimeSpan other) const {
  int64_t r;
  if (__builtin_sub_overflow(_ticks, other._ticks, &r)) throw std::overflow_error(kOverflow);
  return TimeSpan(r);
}

std::string TimeSpan::ToString() const {
  return ToString("c", CultureInfo::InvariantCulture());
}

std::string TimeSpan::ToString(std::string_view format, const CultureInfo& culture) const {
  std::string out;
  AppendTo(out, format, culture);
  return out;
}

void TimeSpan::AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const {
  Parts p = Split(_ticks);
  if (format.empty()) format = "c";
  if (format.size() > 1) {
    AppendCustom(out, p, format);
    return;
  }
  char f = format[0];
  // This layout ignores the culture. One day, 2 h, 3 min and 4.5 s gives 1.02:03:04.5000000; a
  // zero day count or fraction is left out with its separator.
  if (f == 'c' || f == 't' || f == 'T') {
    if (p.negative) out.push_back('-');
    if (p.days != 0) {
      AppendPadded(out, p.days, 1);
      out.push_back('.');
    }
    AppendPadded(out, p.hours, 2);
    out.push_back(':');
    AppendPadded(out, p.minutes, 2);
    out.push_back(':');
    AppendPadded(out, p.seconds, 2);
    if (p.fraction != 0) {
      out.push_back('.');
      AppendPadded(out, p.fraction, 7);
    }
    return;
  }
  if (f == 'g' || f == 'G') {
    const std::string& separator = culture.NumberFormat().numberDecimalSeparator;
    if (p.negative) out.push_back('-');
    // For that same span and a point as separator, g gives 1:2:03:04.5 and G gives
    // 1:02:03:04.5000000. G keeps the day and all seven digits even when they are zero.
    bool full = f == 'G';
    if (full || p.days != 0) {
      AppendPadded(out, p.days, 1);
      out.push_back(':');
    }
    AppendPadded(out, p.hours, full ? 2 : 1);
    out.push_back(':');
    AppendPadded(out, p.minutes, 2);
    out.push_back(':');
    AppendPadded(out, p.seconds, 2);
    if (full) {
      out += separator;
      AppendPadded(out, p.fraction, 7);
    } else if (p.fraction != 0) {
      out += separator;
      int64_t v = p.fraction;
      int digits = 7;
      // Ends only because the fraction is not zero here; 5000000 shrinks to 5 with digits at 1.
      while (v % 10 == 0) {
        v /= 10;
        digits--;
      }
      AppendPadded(out, v, digits);
    }
    return;
  }
  throw FormatException();
}

}  // namespace Engine
