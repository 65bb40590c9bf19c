#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// An exact arbitrary-precision integer (GMP underneath, kept out of this header). Operations
// write into this value. Callers check for division by zero and absurd powers first: GMP
// stops the process on both.
class BigInteger {
 public:
  BigInteger();
  BigInteger(const BigInteger& other);
  BigInteger(BigInteger&& other) noexcept;
  BigInteger& operator=(const BigInteger& other);
  BigInteger& operator=(BigInteger&& other) noexcept;
  ~BigInteger();
  void Swap(BigInteger& other) noexcept;

  void SetInt64(int64_t value);
  void SetUInt64(uint64_t value);
  // `digits` holds decimal digits only (the caller has checked them).
  void SetDecimalDigits(std::string_view digits, bool negative);
  // 10^n.
  static BigInteger PowerOfTen(unsigned long n);

  int Sign() const;
  // Negative, zero or positive as this is below, equal to or above the other.
  int Compare(const BigInteger& other) const;
  int CompareUInt64(uint64_t value) const;
  int CompareAbs(unsigned long value) const;
  bool FitsInt32() const;
  int32_t ToInt32() const;  // valid when FitsInt32()

  // Digits of the magnitude in a base (2 to 36); the size in base 10 may be one too large.
  size_t SizeInBase(int base) const;
  // Text in a base, lower-case digits, a leading "-" when negative.
  std::string ToString(int base = 10) const;
  // The magnitude as 32-bit words, most significant first.
  std::vector<uint32_t> MagnitudeWords() const;

  void Add(const BigInteger& other);
  void Subtract(const BigInteger& other);
  void Multiply(const BigInteger& other);
  void DivideTruncating(const BigInteger& divisor);  // divisor not zero
  void Power(unsigned long exponent);
  void Negate();
  void OnesComplement();  // -value - 1

 private:
  // Room for GMP's integer record, which is 16 bytes on 64-bit targets and 12 on 32-bit ones.
  alignas(8) unsigned char _storage[16];
};

}  // namespace Engine
