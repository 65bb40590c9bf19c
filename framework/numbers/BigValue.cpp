/*
 * Implements a number held as coreValue times ten to the power coreExponent, which trades
 * exactness for a huge range. Arithmetic works on the two fields, then passes the mantissa through
 * Value(double), which moves factors of 1000 into or out of the exponent and keeps the exponent a
 * multiple of three for the abbreviations. Most scaling loops draw on one step counter shared by
 * all objects, so that extreme input cannot keep them running.
 */
#include "framework/numbers/BigValue.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/logging/DevLog.h"
#include "framework/numbers/Exponent.h"
#include "platform/engine/Random.h"
#include "platform/text/NumberFormatter.h"

namespace Korvelsoft {
namespace {
// Unsynchronized and common to all instances, so BigValue work must stay on one thread.
int g_safety = 0;

void Step() {
  BigValue::SetSafety(g_safety + 1);
}
bool SafetyLeft() {
  return g_safety < BigValue::SAFETY_LIMIT;
}

// Exponents wrap around as the platform's unchecked int arithmetic does.
int Wrap(int64_t value) {
  // Going through unsigned avoids signed overflow: INT_MAX + 3 becomes INT_MIN + 2.
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// The platform's double-to-integer conversions give the minimum for NaN and out-of-range values.
int ToInt32(double v) {
  double t = std::trunc(v);
  // The range test must precede the cast, which is undefined for values that do not fit; NaN fails
  // both comparisons.
  return t >= -2147483648.0 && t < 2147483648.0 ? static_cast<int>(t) : INT_MIN;
}
long long ToInt64(double v) {
  double t = std::trunc(v);
  return t >= -9223372036854775808.0 && t < 9223372036854775808.0 ? static_cast<long long>(t) : LLONG_MIN;
}

int HashDouble(double d) {
  // 0.0 and -0.0 compare equal but differ in their bits, so both must hash to 0.
  if (d == 0) return 0;
  int64_t bits;
  std::memcpy(&bits, &d, sizeof(bits));
  return static_cast<int>(static_cast<int32_t>(bits) ^ static_cast<int32_t>(bits >> 32));
}

// Brings the mantissa below 10 for comparing magnitudes; each side at most 100 steps.
void Scientific(const BigValue& v, double& mantissa, int64_t& exponent) {
  mantissa = v.coreValue;
  // 64 bits leave room to count up from an exponent near INT_MAX.
  exponent = v.coreExponent;
  for (int i = 0; mantissa >= 10 && i < BigValue::SAFETY_LIMIT; ++i) {
    mantissa /= 10;
    exponent++;
  }
}
}  // namespace

int BigValue::Safety() {
  return g_safety;
}

void BigValue::SetSafety(int value) {
  g_safety = value;
  if (value >= SAFETY_LIMIT) DevLog::LogWarning(CATEGORY, "BigValue Safety triggered!");
}

// Not const: reading may rewrite both fields. A mantissa of 5 with exponent 4 becomes 50 with
// exponent 3, and 50 is returned.
double BigValue::Value() {
  Regenerate();
  return coreValue;
}

// Replaces the mantissa but keeps the current exponent, then normalizes the pair. With exponent 0,
// 1234567 becomes 1.234567 with exponent 6.
void BigValue::Value(double value) {
  coreValue = value;
  SetSafety(0);
  while (coreValue >= 1000 && SafetyLeft()) {
    coreValue /= 1000;
    coreExponent = Wrap(int64_t{coreExponent} + 3);
    Step();
  }
  if (coreValue < 1) {
    // Undoes thousands while the exponent allows it: 0.5 with exponent 3 becomes 500 with exponent
    // 0. A zero mantissa walks down the same way.
    while (coreExponent >= 3 && SafetyLeft() && coreValue < 1) {
      coreValue *= 1000;
      coreExponent -= 3;
      Step();
    }
  }
  while (coreExponent % 3 != 0 && SafetyLeft()) {
    coreValue *= 10;
    coreExponent = Wrap(int64_t{coreExponent} - 1);
    Step();
  }
  // Negative exponents are folded into the mantissa: 5 with exponent -1 has become 500 with -3
  // above and ends as 0.5 with 0.
  if (coreExponent < 0) {
    while (SafetyLeft()) {
      coreValue /= 10;
      coreExponent++;
      Step();
      if (coreExponent >= 0) break;
    }
  }
}

void BigValue::Regenerate() {
  SetSafety(0);
  // Short of wraparound this takes two steps at most, so it does not test the limit.
  while (coreExponent % 3 != 0) {
    coreExponent = Wrap(int64_t{coreExponent} - 1);
    coreValue *= 10;
    Step();
  }
}

// An offset already at 100 or more in magnitude is kept.
void BigValue::MakeSafe() {
  Regenerate();
  while (std::fabs(offset) < 100) offset = Engine::Random::Range(1000, 1338);
  Value(coreValue);
}

void BigValue::SetValue(const BigValue& other) {
  coreValue = other.coreValue;
  coreExponent = other.coreExponent;
  Regenerate();
}

void BigValue::AddValue(const BigValue& other) {
  // The copy can be rescaled without touching the caller's operand.
  BigValue copy = other;
  BigValue& larger = coreExponent > copy.coreExponent ? *this : copy;
  const BigValue& smaller = &larger == this ? copy : *this;
  SetSafety(0);
  // Lowers the larger exponent to the smaller: for 2 with exponent 6 plus 500 with exponent 3, 2
  // becomes 2000, and the sum 2500 normalizes to 2.5 with exponent 6.
  while (larger.coreExponent > smaller.coreExponent && SafetyLeft()) {
    larger.coreValue *= 10;
    larger.coreExponent--;
    Step();
  }
  coreExponent = larger.coreExponent;
  Value(coreValue + copy.coreValue);
  while (coreExponent % 3 != 0 && SafetyLeft()) {
    coreValue *= 10;
    coreExponent = Wrap(int64_t{coreExponent} - 1);
    Step();
  }
}

void BigValue::SubtractValue(const BigValue& other) {
  double otherValue = other.coreValue;
  int otherExponent = other.coreExponent;
  SetSafety(0);
  // Only the operand's local copy is rescaled. For 1 with exponent 3 minus 200, it becomes 0.2,
  // and the remaining 0.8 normalizes to 800 with exponent 0.
  while (otherExponent < coreExponent && SafetyLeft()) {
    otherValue /= 10;
    otherExponent++;
    Step();
  }
  while (otherExponent > coreExponent && SafetyLeft()) {
    otherValue *= 10;
    otherExponent--;
    Step();
  }
  coreValue -= otherValue;
  Regenerate();
  Value(coreValue);
}

void BigValue::MultiplyValue(const BigValue& other) {
  coreValue *= other.coreValue;
  coreExponent = Wrap(int64_t{coreExponent} + other.coreExponent);
  // Runs before Value because aligning the exponent can lift the mantissa to 1000 or more, which
  // Value then reduces.
  Regenerate();
  Value(coreValue);
}

void BigValue::DivideValue(const BigValue& other) {
  // A zero divisor leaves the amount unchanged.
  if (other.coreValue != 0) {
    coreValue /= other.coreValue;
    coreExponent = Wrap(int64_t{coreExponent} - other.coreExponent);
  }
  Regenerate();
  Value(coreValue);
}

bool operator<(const BigValue& a, const BigValue& b) {
  if (a.coreExponent == b.coreExponent) return a.coreValue < b.coreValue;
  double am, bm;
  int64_t ae, be;
  // Different exponents alone do not decide the order, since mantissas may exceed 10: 500 with
  // exponent 3 is compared as 5 with exponent 5.
  Scientific(a, am, ae);
  Scientific(b, bm, be);
  if (ae != be) return ae < be;
  return am < bm;
}

BigValue BigValue::MaxValue() {
  BigValue v;
  // Set directly to skip normalization; a later Regenerate makes it 10 with exponent 2147483646.
  v.coreValue = 1;
  v.coreExponent = INT_MAX;
  return v;
}

BigValue BigValue::Pow(const BigValue& f, int p) {
  if (p == 0) return BigValue(1.0);
  BigValue result = f;
  // Widened first, because negating INT_MIN as an int would overflow.
  const int64_t count = p < 0 ? -int64_t{p} : int64_t{p};
  for (int64_t i = 1; i < count; ++i) result.MultiplyValue(f);
  if (p < 0) return BigValue(1.0) / result;
  return result;
}

BigValue BigValue::Lerp(const BigValue& a, const BigValue& b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return a + (b - a) * BigValue(static_cast<double>(t));
}

int BigValue::CompareTo(const BigValue& other) const {
  if (*this < other) return -1;
  if (coreValue != other.coreValue || coreExponent != other.coreExponent) return 1;
  return 0;
}

int BigValue::GetHashCode() const {
  uint32_t hash =
      637u + 7u * static_cast<uint32_t>(HashDouble(coreValue)) + static_cast<uint32_t>(coreExponent);
  return static_cast<int32_t>(hash);
}

double BigValue::ToDouble() const {
  return coreValue * std::pow(10.0, coreExponent);
}
long long BigValue::ToLong() const {
  return ToInt64(ToDouble());
}
int BigValue::ToInt() const {
  return ToInt32(ToDouble());
}
float BigValue::ToFloat() const {
  return static_cast<float>(coreValue) * static_cast<float>(std::pow(10.0, coreExponent));
}

void BigValue::Ceil() {
  // With a higher exponent the mantissa's decimals can stand for whole units, as 1.5 with exponent
  // 3 is 1500, so they are kept.
  if (coreExponent == 0) coreValue = std::ceil(coreValue);
}
BigValue BigValue::Ceiled() const {
  BigValue copy = *this;
  copy.Ceil();
  return copy;
}
void BigValue::Floor() {
  if (coreExponent == 0) coreValue = std::floor(coreValue);
}
BigValue BigValue::Floored() const {
  BigValue copy = *this;
  copy.Floor();
  return copy;
}

std::string BigValue::GetSimpleExponent() {
  Regenerate();
  return Exponent::To_aa_Notation(static_cast<float>(coreValue), coreExponent, "{0:0.000} {1}", nullptr);
}

std::string BigValue::ValueString() const {
  if (coreExponent <= 0) return Engine::ToString(coreValue, "N0");
  // Truncates so that the text never rounds up to the next unit: 999.999 shows as 999.99, not
  // 1000.00.
  double truncated = std::trunc(coreValue * 100) / 100;
  std::string text = Engine::ToString(truncated, "F2");
  text += Exponent::GetExponent(coreExponent).abbr;
  return text;
}

std::string BigValue::ValueStringDecimal() const {
  if (coreValue < 100 && coreExponent == 0) return Engine::ToString(coreValue, "F2");
  return ValueString();
}

// n is the exponent from which the abbreviation starts: with n = 6, 12.5 with exponent 3 is
// written out as 12500 with group separators.
std::string BigValue::ValueStringNonTruncated(int n) const {
  if (coreExponent <= 0) return Engine::ToString(coreValue, "N0");
  if (coreExponent >= n) return ValueString();
  double whole = coreValue * static_cast<float>(std::pow(10.0, coreExponent));
  return Engine::ToString(whole, "N0");
}

}  // namespace Korvelsoft
