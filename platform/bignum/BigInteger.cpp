/*
 * Does exact integer arithmetic with GMP on a record kept in raw bytes inside each object. The
 * constructors initialise that record and the destructor clears it, so the methods in between can
 * rely on a valid number. Arithmetic overwrites the object with its result.
 */
#include "platform/bignum/BigInteger.h"

#include <gmp.h>

#include <string>

namespace Engine {
namespace {
// GMP writes its record straight into `_storage`, so a larger or more strictly aligned one has to
// stop the build.
static_assert(sizeof(__mpz_struct) <= 16 && alignof(__mpz_struct) <= 8, "GMP's integer does not fit");
}  // namespace

// Z gives GMP a writable view of the record and CZ a read-only one, which const methods need.
#define Z(self) reinterpret_cast<mpz_ptr>((self)._storage)
#define CZ(self) reinterpret_cast<mpz_srcptr>((self)._storage)

BigInteger::BigInteger() { mpz_init(Z(*this)); }
BigInteger::BigInteger(const BigInteger& other) { mpz_init_set(Z(*this), CZ(other)); }
// The new object starts as zero and swaps, so the source is left a valid zero that can still be
// used and destroyed.
BigInteger::BigInteger(BigInteger&& other) noexcept {
  mpz_init(Z(*this));
  mpz_swap(Z(*this), Z(other));
}
BigInteger& BigInteger::operator=(const BigInteger& other) {
  if (this != &other) mpz_set(Z(*this), CZ(other));
  return *this;
}
// The source receives this object's old value, not zero, and frees it when it is destroyed itself.
BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
  mpz_swap(Z(*this), Z(other));
  return *this;
}
BigInteger::~BigInteger() { mpz_clear(Z(*this)); }
void BigInteger::Swap(BigInteger& other) noexcept { mpz_swap(Z(*this), Z(other)); }

// GMP's plain setter takes an unsigned long, 32 bits on some platforms, so the value is imported
// as one native-endian 8-byte word.
void BigInteger::SetUInt64(uint64_t value) { mpz_import(Z(*this), 1, 1, sizeof(value), 0, 0, &value); }

void BigInteger::SetInt64(int64_t value) {
  if (value < 0) {
    // Negating as unsigned avoids overflow for the lowest int64_t: its magnitude 2^63 is stored,
    // then the sign is put on.
    SetUInt64(uint64_t{0} - static_cast<uint64_t>(value));
    mpz_neg(Z(*this), CZ(*this));
  } else {
    SetUInt64(static_cast<uint64_t>(value));
  }
}

// GMP needs a terminated string, which a view does not promise, hence the copy. Empty or
// unreadable text gives zero.
void BigInteger::SetDecimalDigits(std::string_view digits, bool negative) {
  std::string text(digits);
  if (text.empty() || mpz_set_str(Z(*this), text.c_str(), 10) != 0) mpz_set_ui(Z(*this), 0);
  if (negative) mpz_neg(Z(*this), CZ(*this));
}

BigInteger BigInteger::PowerOfTen(unsigned long n) {
  BigInteger r;
  mpz_ui_pow_ui(Z(r), 10, n);
  return r;
}

int BigInteger::Sign() const { return mpz_sgn(CZ(*this)); }
int BigInteger::Compare(const BigInteger& other) const { return mpz_cmp(CZ(*this), CZ(other)); }

// The export drops the sign and fills a single word, so negatives and numbers above 64 bits must
// be settled first. Zero exports no word at all, and `mine` keeps its initial 0.
int BigInteger::CompareUInt64(uint64_t value) const {
  if (mpz_sgn(CZ(*this)) < 0) return -1;
  if (mpz_sizeinbase(CZ(*this), 2) > 64) return 1;
  uint64_t mine = 0;
  size_t count = 0;
  mpz_export(&mine, &count, 1, sizeof(mine), 0, 0, CZ(*this));
  return mine < value ? -1 : mine > value ? 1 : 0;
}

int BigInteger::CompareAbs(unsigned long value) const { return mpz_cmpabs_ui(CZ(*this), value); }
bool BigInteger::FitsInt32() const { return mpz_fits_sint_p(CZ(*this)) && sizeof(int) == 4; }
int32_t BigInteger::ToInt32() const { return static_cast<int32_t>(mpz_get_si(CZ(*this))); }

size_t BigInteger::SizeInBase(int base) const { return mpz_sizeinbase(CZ(*this), base); }

std::string BigInteger::ToString(int base) const {
  // The two extra bytes are for a minus sign and the terminator: -255 in base 16 takes 2 + 2 bytes
  // for "-ff". The size estimate can be one too large, so the text is then cut at the terminator.
  std::string text(mpz_sizeinbase(CZ(*this), base) + 2, '\0');
  mpz_get_str(text.data(), base, CZ(*this));
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

std::vector<uint32_t> BigInteger::MagnitudeWords() const {
  // Rounds up to whole words: 33 bits need 2. Zero counts as one bit here but exports nothing, so
  // the result is empty.
  std::vector<uint32_t> words((mpz_sizeinbase(CZ(*this), 2) + 31) / 32);
  size_t count = 0;
  mpz_export(words.data(), &count, 1, sizeof(uint32_t), 0, 0, CZ(*this));
  words.resize(count);
  return words;
}

void BigInteger::Add(const BigInteger& other) { mpz_add(Z(*this), CZ(*this), CZ(other)); }
void BigInteger::Subtract(const BigInteger& other) { mpz_sub(Z(*this), CZ(*this), CZ(other)); }
void BigInteger::Multiply(const BigInteger& other) { mpz_mul(Z(*this), CZ(*this), CZ(other)); }
// Rounds toward zero: -7 divided by 2 gives -3.
void BigInteger::DivideTruncating(const BigInteger& divisor) { mpz_tdiv_q(Z(*this), CZ(*this), CZ(divisor)); }
void BigInteger::Power(unsigned long exponent) { mpz_pow_ui(Z(*this), CZ(*this), exponent); }
void BigInteger::Negate() { mpz_neg(Z(*this), CZ(*this)); }
void BigInteger::OnesComplement() { mpz_com(Z(*this), CZ(*this)); }

#undef Z
#undef CZ

}  // namespace Engine
