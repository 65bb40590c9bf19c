#include "framework/numbers/BigInt.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/logging/DevLog.h"
#include "framework/numbers/Exponent.h"
#include "platform/text/FormatException.h"
#include "platform/text/NumberFormatter.h"

namespace Korvelsoft {
namespace {
// Past this many bits a power would exhaust memory, and the big-integer library aborts then.
constexpr double kMaxPowBits = 4294967296.0;

bool IsWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// "X" or "x" with a precision of up to two digits; longer texts are custom formats.
bool IsHexFormat(std::string_view format, int& precision) {
  if (format.empty() || format.size() > 3 || (format[0] != 'X' && format[0] != 'x')) return false;
  precision = 0;
  for (char c : format.substr(1)) {
    if (c < '0' || c > '9') return false;
    precision = precision * 10 + (c - '0');
  }
  return true;
}

// Two's complement in as few digits as keep the sign: a positive value whose top digit is 8 or
// more gets a leading 0, a negative one is the complement of (-value - 1) in just enough digits
// for its top bit; then padded with the sign's digit to the precision.
std::string HexText(const Engine::BigInteger& value, int precision, bool upper) {
  const bool negative = value.Sign() < 0;
  Engine::BigInteger magnitude = value;
  if (negative) magnitude.OnesComplement();  // -value - 1
  std::string text = magnitude.ToString(16);
  if (negative) {
    const size_t digits = (magnitude.SizeInBase(2) + 1 + 3) / 4;
    if (text == "0") text.clear();
    text.insert(0, digits - text.size(), '0');
    for (char& c : text) {
      const int d = c <= '9' ? c - '0' : c - 'a' + 10;
      c = "0123456789abcdef"[15 - d];
    }
  } else {
    if (text[0] >= '8') text.insert(0, 1, '0');
  }
  if (static_cast<int>(text.size()) < precision)
    text.insert(0, static_cast<size_t>(precision) - text.size(), negative ? 'f' : '0');
  if (upper)
    for (char& c : text)
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return text;
}
}  // namespace

int BigInt::CompareInt64(int64_t value) const {
  if (value >= 0) return CompareUInt64(static_cast<uint64_t>(value));
  BigInt other(value);
  return _value.Compare(other._value);
}

int BigInt::CompareUInt64(uint64_t value) const { return _value.CompareUInt64(value); }

void BigInt::OnBeforeSerialize() {
  saveString = ToString();
}

void BigInt::OnAfterDeserialize() {
  BigInt parsed;
  if (TryParse(saveString, parsed)) {
    _value.Swap(parsed._value);
    return;
  }
  _value.SetUInt64(0);
  DevLog::LogError(CATEGORY, "Saved value \"{0}\" is not an integer; using 0", saveString);
}

void BigInt::ReadXml(std::string_view elementText) {
  BigInt parsed;
  if (!TryParse(elementText, parsed)) throw Engine::FormatException("The value could not be parsed.");
  _value.Swap(parsed._value);
}

bool BigInt::TryParse(std::string_view text, BigInt& result) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  result._value.SetDecimalDigits(text, negative);
  return true;
}

std::string BigInt::ToString() const {
  return _value.ToString();
}

std::string BigInt::ToString(std::string_view format) const {
  if (int precision = 0; IsHexFormat(format, precision)) return HexText(_value, precision, format[0] == 'X');
  std::string digits = _value.ToString();
  bool negative = !digits.empty() && digits[0] == '-';
  return Engine::FormatDecimalDigits(std::string_view(digits).substr(negative ? 1 : 0), negative, format);
}

std::string BigInt::ToFormattedString() const {
  return GetSimpleExponent();
}

std::string BigInt::GetSimpleExponent(std::string_view format, const Engine::CultureInfo* culture) const {
  return Exponent::To_aa_Notation(*this, format, culture);
}

int BigInt::DigitCount() const {
  int sign = _value.Sign();
  if (sign < 0) return 0;
  if (sign == 0) return 1;
  // The size in base 10 may be one too large; settle it against the power of ten.
  size_t n = _value.SizeInBase(10);
  if (_value.Compare(Engine::BigInteger::PowerOfTen(static_cast<unsigned long>(n - 1))) < 0) n--;
  return static_cast<int>(n);
}

int BigInt::GetHashCode() const {
  // The platform's big-integer hash: small values hash to themselves, others fold their 32-bit
  // words from the most significant down into the sign.
  uint32_t hash;
  if (_value.FitsInt32() && _value.ToInt32() != INT32_MIN) {
    hash = static_cast<uint32_t>(_value.ToInt32());
  } else {
    hash = _value.Sign() < 0 ? 0xFFFFFFFFu : 1u;
    for (uint32_t word : _value.MagnitudeWords()) hash = ((hash << 7) | (hash >> 25)) ^ word;
  }
  return static_cast<int32_t>(hash - 1584136870u);
}

int BigInt::CompareTo(const BigInt& other) const {
  int c = _value.Compare(other._value);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

BigInt& BigInt::operator+=(const BigInt& other) {
  _value.Add(other._value);
  return *this;
}

BigInt& BigInt::operator-=(const BigInt& other) {
  _value.Subtract(other._value);
  return *this;
}

BigInt& BigInt::operator*=(const BigInt& other) {
  _value.Multiply(other._value);
  return *this;
}

BigInt& BigInt::operator/=(const BigInt& other) {
  if (other._value.Sign() == 0) throw std::domain_error("Attempted to divide by zero.");
  _value.DivideTruncating(other._value);
  return *this;
}

BigInt& BigInt::Pow(int exponent) {
  if (exponent < 0)
    throw std::out_of_range("The number must be greater than or equal to zero.\nParameter name: exponent");
  if (_value.CompareAbs(1) > 0 &&
      static_cast<double>(_value.SizeInBase(2)) * static_cast<double>(exponent) > kMaxPowBits)
    throw std::overflow_error("The power is too large to represent.");
  _value.Power(static_cast<unsigned long>(exponent));
  return *this;
}

}  // namespace Korvelsoft
