#pragma once
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bignum/BigInteger.h"
#include "platform/text/CultureInfo.h"

namespace Korvelsoft {

// An exact arbitrary-precision integer (platform/bignum underneath) that saves itself as decimal text.
// Arithmetic changes the left operand and returns it, as the framework has always done:
// evaluating a + b makes a the sum. Division truncates toward zero; dividing by zero throws
// std::domain_error and a negative Pow exponent std::out_of_range, leaving the value unchanged.
class BigInt final {
 public:
  static constexpr const char* CATEGORY = "BigInt";

  BigInt() = default;

  template <std::integral T>
  requires(!std::same_as<T, bool>) BigInt(T value) : BigInt() {
    if constexpr (std::is_signed_v<T>)
      SetInt64(static_cast<int64_t>(value));
    else
      SetUInt64(static_cast<uint64_t>(value));
  }
  explicit BigInt(const Engine::BigInteger& value) : _value(value) {}

  // The underlying big integer.
  const Engine::BigInteger& Value() const { return _value; }
  void SetValue(const Engine::BigInteger& value) { _value = value; }

  // The decimal text the engine's field serializer stores.
  std::string saveString;
  void OnBeforeSerialize();
  // A saved text that is not an integer leaves the value 0 and logs an error.
  void OnAfterDeserialize();

  // The XML form is the element's text: the decimal digits.
  std::string WriteXml() const { return ToString(); }
  // Throws Engine::FormatException when the text is not an integer.
  void ReadXml(std::string_view elementText);
  static constexpr const char* GetSchema() { return nullptr; }

  // Parses white space, an optional sign and decimal digits, as the platform's big-integer parse.
  static bool TryParse(std::string_view text, BigInt& result);

  std::string ToString() const;
  // Numeric formats in the current culture ("N0", "E4", "#,#", "D8", "X", ...).
  std::string ToString(std::string_view format) const;
  // The aa notation: 12345678 is "12.34 M".
  std::string ToFormattedString() const;
  std::string GetSimpleExponent(std::string_view format = "{0:0.000} {1}",
                                const Engine::CultureInfo* culture = nullptr) const;

  // Exact: 1000 has four digits. Negative values have 0, zero has 1.
  int DigitCount() const;
  int Sign() const { return _value.Sign(); }

  bool Equals(const BigInt& other) const { return *this == other; }
  int GetHashCode() const;
  int CompareTo(const BigInt& other) const;

  BigInt& operator+=(const BigInt& other);
  BigInt& operator-=(const BigInt& other);
  BigInt& operator*=(const BigInt& other);
  BigInt& operator/=(const BigInt& other);
  BigInt& Pow(int exponent);

  friend BigInt& operator+(BigInt& a, const BigInt& b) { return a += b; }
  friend BigInt& operator-(BigInt& a, const BigInt& b) { return a -= b; }
  friend BigInt& operator*(BigInt& a, const BigInt& b) { return a *= b; }
  friend BigInt& operator/(BigInt& a, const BigInt& b) { return a /= b; }
  friend BigInt operator+(BigInt&& a, const BigInt& b) { return std::move(a += b); }
  friend BigInt operator-(BigInt&& a, const BigInt& b) { return std::move(a -= b); }
  friend BigInt operator*(BigInt&& a, const BigInt& b) { return std::move(a *= b); }
  friend BigInt operator/(BigInt&& a, const BigInt& b) { return std::move(a /= b); }

  friend bool operator==(const BigInt& a, const BigInt& b) { return a._value.Compare(b._value) == 0; }
  friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
    return a._value.Compare(b._value) <=> 0;
  }
  template <std::integral T>
  friend bool operator==(const BigInt& a, T b) {
    return CompareWith(a, b) == 0;
  }
  template <std::integral T>
  friend std::strong_ordering operator<=>(const BigInt& a, T b) {
    return CompareWith(a, b) <=> 0;
  }

 private:
  template <std::integral T>
  static int CompareWith(const BigInt& a, T b) {
    if constexpr (std::is_signed_v<T>)
      return a.CompareInt64(static_cast<int64_t>(b));
    else
      return a.CompareUInt64(static_cast<uint64_t>(b));
  }
  void SetInt64(int64_t value) { _value.SetInt64(value); }
  void SetUInt64(uint64_t value) { _value.SetUInt64(value); }
  int CompareInt64(int64_t value) const;
  int CompareUInt64(uint64_t value) const;

  Engine::BigInteger _value;
};

}  // namespace Korvelsoft
