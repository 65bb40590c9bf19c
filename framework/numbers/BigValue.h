#pragma once
#include <string>

namespace Korvelsoft {

// An approximate non-negative value kept as a double mantissa and a decimal exponent that is a
// multiple of 3, so its text maps onto the thousand-group names (1.23M). Normal form: exponent
// >= 0; with an exponent above 0 the mantissa is in [1, 1000). Every normalization is bounded by
// the shared Safety() counter (100 steps), which logs "BigValue Safety triggered!" when it runs
// out. The shared counter makes BigValue arithmetic main-thread only.
struct BigValue {
  static constexpr const char* CATEGORY = "BigValue";
  static constexpr int SAFETY_LIMIT = 100;

  double coreValue = 0;
  int coreExponent = 0;
  // Random data set by MakeSafe; copied with the value, never used in arithmetic.
  double offset = 0;

  BigValue() = default;
  // A zero value given `value` as its mantissa, then normalized.
  BigValue(double value) { Value(value); }

  static int Safety();
  static void SetSafety(int value);

  double CoreValue() const { return coreValue; }
  void CoreValue(double value) { coreValue = value; }
  int CoreExponent() const { return coreExponent; }
  void CoreExponent(int value) { coreExponent = value; }
  // The mantissa after Regenerate.
  double Value();
  // Sets the mantissa, keeping the exponent, and normalizes.
  void Value(double value);

  void MakeSafe();
  void Regenerate();

  void SetValue(const BigValue& other);
  void AddValue(const BigValue& other);
  void SubtractValue(const BigValue& other);
  void MultiplyValue(const BigValue& other);
  // Dividing by a zero mantissa leaves the value as it is.
  void DivideValue(const BigValue& other);

  friend BigValue operator+(BigValue a, const BigValue& b) {
    a.AddValue(b);
    return a;
  }
  friend BigValue operator-(BigValue a, const BigValue& b) {
    a.SubtractValue(b);
    return a;
  }
  friend BigValue operator*(BigValue a, const BigValue& b) {
    a.MultiplyValue(b);
    return a;
  }
  friend BigValue operator/(BigValue a, const BigValue& b) {
    a.DivideValue(b);
    return a;
  }

  friend bool operator==(const BigValue& a, const BigValue& b) {
    return a.coreValue == b.coreValue && a.coreExponent == b.coreExponent;
  }
  friend bool operator<(const BigValue& a, const BigValue& b);
  friend bool operator>(const BigValue& a, const BigValue& b) { return b < a; }
  friend bool operator<=(const BigValue& a, const BigValue& b) { return a < b || a == b; }
  friend bool operator>=(const BigValue& a, const BigValue& b) { return a > b || a == b; }

  static BigValue Min(const BigValue& a, const BigValue& b) { return a <= b ? a : b; }
  static BigValue Max(const BigValue& a, const BigValue& b) { return a >= b ? a : b; }
  static BigValue MaxValue();
  static BigValue Pow(const BigValue& f, int p);
  BigValue Pow(int p) const { return Pow(*this, p); }
  static BigValue Lerp(const BigValue& a, const BigValue& b, float t);

  bool Equals(const BigValue& other) const { return *this == other; }
  int CompareTo(const BigValue& other) const;
  int GetHashCode() const;

  float ToFloat() const;
  int ToInt() const;
  long long ToLong() const;
  double ToDouble() const;

  // Rounding applies to the mantissa only when the exponent is 0.
  void Ceil();
  BigValue Ceiled() const;
  void Floor();
  BigValue Floored() const;

  std::string GetSimpleExponent();
  std::string ValueString() const;
  std::string ValueStringDecimal() const;
  std::string ValueStringNonTruncated(int n) const;
};

}  // namespace Korvelsoft
