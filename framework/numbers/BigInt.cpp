#include "framework/numbers/BigInt.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/DevLog.h"
#include "framework/numbers/Exponent.h"
#include "platform/text/FormatException.h"
#include "platform/text/NumberFormatter.h"

namespace Korvelsoft {
namespace {
// Past this many bits a power would exhaust memory, and GMP aborts the process on that.
constexpr double kMaxPowBits = 4294967296.0;

bool IsWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string DecimalText(mpz_srcptr value) {
  std::string text(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, value);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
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
std::string HexText(mpz_srcptr value, int precision, bool upper) {
  const bool negative = mpz_sgn(value) < 0;
  mpz_t magnitude;
  mpz_init(magnitude);
  if (negative)
    mpz_com(magnitude, value);  // -value - 1
  else
    mpz_set(magnitude, value);
  std::string text(mpz_sizeinbase(magnitude, 16) + 2, '\0');
  mpz_get_str(text.data(), 16, magnitude);
  text.resize(std::char_traits<char>::length(text.c_str()));
  if (negative) {
    const size_t digits = (mpz_sizeinbase(magnitude, 2) + 1 + 3) / 4;
    mpz_clear(magnitude);
    if (text == "0") text.clear();
    text.insert(0, digits - text.size(), '0');
    for (char& c : text) {
      const int d = c <= '9' ? c - '0' : c - 'a' + 10;
      c = "0123456789abcdef"[15 - d];
    }
  } else {
    mpz_clear(magnitude);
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

BigInt::BigInt() {
  mpz_init(_value);
}
BigInt::BigInt(const BigInt& other) : saveString(other.saveString) {
  mpz_init_set(_value, other._value);
}
BigInt::BigInt(BigInt&& other) noexcept : saveString(std::move(other.saveString)) {
  mpz_init(_value);
  mpz_swap(_value, other._value);
}
BigInt::BigInt(mpz_srcptr value) {
  mpz_init_set(_value, value);
}
BigInt::~BigInt() {
  mpz_clear(_value);
}

BigInt& BigInt::operator=(const BigInt& other) {
  if (this != &other) {
    mpz_set(_value, other._value);
    saveString = other.saveString;
  }
  return *this;
}

BigInt& BigInt::operator=(BigInt&& other) noexcept {
  mpz_swap(_value, other._value);
  saveString.swap(other.saveString);
  return *this;
}

void BigInt::SetValue(mpz_srcptr value) {
  mpz_set(_value, value);
}

void BigInt::SetInt64(int64_t value) {
  if (value < 0) {
    SetUInt64(uint64_t{0} - static_cast<uint64_t>(value));
    mpz_neg(_value, _value);
  } else {
    SetUInt64(static_cast<uint64_t>(value));
  }
}

void BigInt::SetUInt64(uint64_t value) {
  mpz_import(_value, 1, 1, sizeof(value), 0, 0, &value);
}

int BigInt::CompareInt64(int64_t value) const {
  if (value >= 0) return CompareUInt64(static_cast<uint64_t>(value));
  BigInt other(value);
  return mpz_cmp(_value, other._value);
}

int BigInt::CompareUInt64(uint64_t value) const {
  if (mpz_fits_ulong_p(_value) || mpz_sgn(_value) < 0) {
    if (mpz_sgn(_value) < 0) return -1;
    unsigned long mine = mpz_get_ui(_value);
    return mine < value ? -1 : mine > value ? 1 : 0;
  }
  return 1;
}

void BigInt::OnBeforeSerialize() {
  saveString = ToString();
}

void BigInt::OnAfterDeserialize() {
  BigInt parsed;
  if (TryParse(saveString, parsed)) {
    mpz_swap(_value, parsed._value);
    return;
  }
  mpz_set_ui(_value, 0);
  DevLog::LogError(CATEGORY, "Saved value \"{0}\" is not an integer; using 0", saveString);
}

void BigInt::ReadXml(std::string_view elementText) {
  BigInt parsed;
  if (!TryParse(elementText, parsed)) throw Engine::FormatException("The value could not be parsed.");
  mpz_swap(_value, parsed._value);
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
  std::string digits(text);
  mpz_set_str(result._value, digits.c_str(), 10);
  if (negative) mpz_neg(result._value, result._value);
  return true;
}

std::string BigInt::ToString() const {
  return DecimalText(_value);
}

std::string BigInt::ToString(std::string_view format) const {
  if (int precision = 0; IsHexFormat(format, precision)) return HexText(_value, precision, format[0] == 'X');
  std::string digits = DecimalText(_value);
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
  int sign = mpz_sgn(_value);
  if (sign < 0) return 0;
  if (sign == 0) return 1;
  // sizeinbase may be one too large; settle it against the power of ten.
  size_t n = mpz_sizeinbase(_value, 10);
  mpz_t bound;
  mpz_init(bound);
  mpz_ui_pow_ui(bound, 10, n - 1);
  if (mpz_cmp(_value, bound) < 0) n--;
  mpz_clear(bound);
  return static_cast<int>(n);
}

int BigInt::GetHashCode() const {
  // The platform's big-integer hash: small values hash to themselves, others fold their 32-bit
  // words from the most significant down into the sign.
  uint32_t hash;
  if (mpz_fits_sint_p(_value) && mpz_cmp_si(_value, INT32_MIN) != 0) {
    hash = static_cast<uint32_t>(static_cast<int32_t>(mpz_get_si(_value)));
  } else {
    size_t count = 0;
    std::vector<uint32_t> words((mpz_sizeinbase(_value, 2) + 31) / 32);
    mpz_export(words.data(), &count, 1, sizeof(uint32_t), 0, 0, _value);
    hash = mpz_sgn(_value) < 0 ? 0xFFFFFFFFu : 1u;
    for (size_t i = 0; i < count; ++i) hash = ((hash << 7) | (hash >> 25)) ^ words[i];
  }
  return static_cast<int32_t>(hash - 1584136870u);
}

int BigInt::CompareTo(const BigInt& other) const {
  int c = mpz_cmp(_value, other._value);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

BigInt& BigInt::operator+=(const BigInt& other) {
  mpz_add(_value, _value, other._value);
  return *this;
}

BigInt& BigInt::operator-=(const BigInt& other) {
  mpz_sub(_value, _value, other._value);
  return *this;
}

BigInt& BigInt::operator*=(const BigInt& other) {
  mpz_mul(_value, _value, other._value);
  return *this;
}

BigInt& BigInt::operator/=(const BigInt& other) {
  if (mpz_sgn(other._value) == 0) throw std::domain_error("Attempted to divide by zero.");
  mpz_tdiv_q(_value, _value, other._value);
  return *this;
}

BigInt& BigInt::Pow(int exponent) {
  if (exponent < 0)
    throw std::out_of_range("The number must be greater than or equal to zero.\nParameter name: exponent");
  if (mpz_cmpabs_ui(_value, 1) > 0 &&
      static_cast<double>(mpz_sizeinbase(_value, 2)) * static_cast<double>(exponent) > kMaxPowBits)
    throw std::overflow_error("The power is too large to represent.");
  mpz_pow_ui(_value, _value, static_cast<unsigned long>(exponent));
  return *this;
}

}  // namespace Korvelsoft
