/*
 * Turns integers, floating-point values and strings of decimal digits into text under a standard
 * format letter or a custom picture format. Most paths first fill a NumberBuffer with digits and a
 * scale, which NumberToString (letters) or NumberToStringFormat (pictures) then rounds in place
 * and writes with the culture's symbols. Rounding changes the buffer, so it serves a single
 * output. Plain decimal and hexadecimal integers skip the buffer.
 */
#include "platform/text/NumberFormatter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/text/FormatException.h"

namespace Engine {
namespace {

// 17 and 9 significant digits are enough to tell any double or float from its neighbours; 15 and 7
// are the shorter forms tried first.
constexpr int kDoublePrecision = 15;
constexpr int kDoubleRoundTripPrecision = 17;
constexpr int kFloatPrecision = 7;
constexpr int kFloatRoundTripPrecision = 9;

// A number as significant decimal digits: value = 0.d1d2d3... x 10^scale. The digits are
// NUL-terminated and carry no trailing zeros once rounded; zero has no digits.
class NumberBuffer {
 public:
  NumberBuffer() { _inline[0] = 0; }
  NumberBuffer(const NumberBuffer&) = delete;
  NumberBuffer& operator=(const NumberBuffer&) = delete;

  char* digits() { return _heap.empty() ? _inline : _heap.data(); }
  const char* digits() const { return _heap.empty() ? _inline : _heap.data(); }
  // Call this before digits() is fetched: it moves to other storage without copying, and older
  // pointers would still refer to the inline array. That array holds 47 digits and the NUL, which
  // covers the 20 digits a double or a 64-bit integer needs.
  void Reserve(size_t count) {
    if (count + 1 > sizeof(_inline)) _heap.assign(count + 1, '\0');
  }

  // 1234 is the digits "1234" with scale 4, and 0.05 is "5" with scale -1. A positive scale is
  // thus the number of integral digits.
  int64_t scale = 0;
  bool negative = false;
  int precision = 0;  // the digits "G" shows when it has no precision of its own

 private:
  char _inline[48];
  std::string _heap;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Keeps `pos` digits, rounding half away from zero on the decimal digits; a number that becomes
// zero loses its sign, as on the platform.
void RoundNumber(NumberBuffer& number, int64_t pos) {
  // A pos past the last digit changes nothing, because the scan stops at the NUL. A negative pos
  // keeps no digits and gives zero.
  char* dig = number.digits();
  int64_t i = 0;
  while (i < pos && dig[i] != 0) i++;
  // Nines at the end are dropped as the carry passes them: "1996" cut to 3 digits becomes "2" with
  // the same scale.
  if (i == pos && dig[i] >= '5') {
    while (i > 0 && dig[i - 1] == '9') i--;
    if (i > 0) {
      dig[i - 1]++;
    } else {
      // Nothing is left to take the carry, so the number grows by one place: 9.96 at 2 digits is
      // "996" with scale 1 and becomes "1" with scale 2, which is 10. With pos 0 the same step
      // turns 0.6 into 1.
      number.scale++;
      dig[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && dig[i - 1] == '0') i--;
  }
  // The formatters count on zero having scale 0; a leftover scale would show up as extra zeros.
  if (i == 0) {
    number.scale = 0;
    number.negative = false;
  }
  dig[i] = 0;
}

// The value must be finite; AppendReal deals with infinities and NaN before it gets here.
void DoubleToNumber(double value, int precision, NumberBuffer& number) {
  number.precision = precision;
  number.negative = std::signbit(value);
  char* dig = number.digits();
  if (value == 0) {
    // The platform shows negative zero without its sign.
    number.negative = false;
    number.scale = 0;
    dig[0] = 0;
    return;
  }
  // Twenty correctly rounded digits, then the platform's own half-away rounding at `precision`.
  char buf[64];
  // 19 places after the point make 20 digits. 0.1 gives 1.0000000000000000555e-01, which
  // RoundNumber at 15 digits shortens to "1".
  auto res = std::to_chars(buf, buf + sizeof(buf), std::fabs(value), std::chars_format::scientific, 19);
  const char* p = buf;
  int k = 0;
  while (p < res.ptr && *p != 'e') {
    if (*p != '.') dig[k++] = *p;
    p++;
  }
  dig[k] = 0;
  int exponent = 0;
  // std::from_chars rejects a leading plus, so it is stepped over, while a minus is left for it to
  // read. 150 is written 1.5e+02, and exponent 2 becomes scale 3 because the digits are read as
  // 0.15.
  if (p < res.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exponent);
  number.scale = exponent + 1;
  RoundNumber(number, precision);
}

// Zeros are stripped at both ends, but the scale is taken before the trailing ones go: "00120"
// becomes "12" with scale 3. Input without a nonzero digit ends as an unsigned zero. Nothing is
// rounded here.
void DecimalToNumber(std::string_view digits, bool negative, int precision, NumberBuffer& number) {
  size_t start = 0;
  while (start < digits.size() && digits[start] == '0') start++;
  digits.remove_prefix(start);
  size_t end = digits.size();
  while (end > 0 && digits[end - 1] == '0') end--;
  number.Reserve(end);
  char* dig = number.digits();
  std::memcpy(dig, digits.data(), end);
  dig[end] = 0;
  number.scale = end == 0 ? 0 : static_cast<int64_t>(digits.size());
  number.negative = negative && end != 0;
  number.precision = precision;
}

void UInt64ToNumber(uint64_t magnitude, bool negative, int precision, NumberBuffer& number) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof(buf), magnitude);
  DecimalToNumber(std::string_view(buf, res.ptr - buf), negative, precision, number);
}

// Returns the standard format letter, or 0 for a custom format. A letter followed by at most two
// digits is standard ("N100" is custom, as on the platform).
char ParseFormatSpecifier(std::string_view format, int& digits) {
  // -1 tells the callers that no precision was given, which differs from an explicit 0.
  digits = -1;
  if (format.empty()) return 'G';
  char ch = format[0];
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
    size_t i = 1;
    int n = -1;
    if (i < format.size() && IsDigit(format[i])) {
      n = format[i++] - '0';
      // Reading stops once the value reaches 10, so leading zeros cost nothing: "N005" means
      // precision 5, while "N100" has a digit left over and falls through to custom.
      while (i < format.size() && IsDigit(format[i])) {
        n = n * 10 + format[i++] - '0';
        if (n >= 10) break;
      }
    }
    if (i >= format.size() || format[i] == '\0') {
      digits = n;
      return ch;
    }
  }
  return 0;
}

// A minimum below the length, including the -1 of a missing precision, adds no padding.
void AppendUnsigned(std::string& out, uint64_t value, int minDigits) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof(buf), value);
  int len = static_cast<int>(res.ptr - buf);
  if (minDigits > len) out.append(minDigits - len, '0');
  out.append(buf, len);
}

// The minimum counts digits without the sign: -5 with a minimum of 3 becomes "-005" after the
// letter. A plus appears just when the caller asks for it.
void FormatExponent(std::string& out, int64_t value, char expChar, int minDigits, bool positiveSign,
                    const NumberFormatInfo& nf) {
  out.push_back(expChar);
  if (value < 0) {
    out += nf.negativeSign;
    value = -value;
  } else if (positiveSign) {
    out += nf.positiveSign;
  }
  AppendUnsigned(out, static_cast<uint64_t>(value), minDigits);
}

// The integral digits with separators: the last group size repeats, a size of 0 ends grouping.
void AppendGrouped(std::string& out, const char* integral, int64_t count, const std::vector<int>& sizes,
                   const std::string& separator) {
  // A first size of 0 has to leave here, or the loop below would add 0 without end.
  if (sizes.empty() || separator.empty() || sizes[0] == 0) {
    out.append(integral, count);
    return;
  }
  // Separator positions counted from the right.
  std::vector<int64_t> cuts;
  int64_t total = 0;
  size_t index = 0;
  int size = sizes[0];
  // With sizes {3}, 1234567 is cut at 4 and 1 and reads 1,234,567; with {3, 2} it is cut at 4 and
  // 2 and reads 12,34,567. Stopping when the total equals the count avoids a separator before the
  // first digit.
  while (true) {
    total += size;
    if (total >= count) break;
    cuts.push_back(count - total);
    if (index + 1 < sizes.size()) {
      index++;
      size = sizes[index];
      if (size == 0) break;
    }
  }
  int64_t pos = 0;
  // The cuts were gathered from the right, so they are walked backwards to write from the left.
  for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
    out.append(integral + pos, *it - pos);
    out += separator;
    pos = *it;
  }
  out.append(integral + pos, count - pos);
}

// Expects a number already rounded to nMaxDigits decimals, since further digits would simply be
// cut off. The sign is left to the caller.
void FormatFixed(std::string& out, NumberBuffer& number, int nMaxDigits, const std::vector<int>* groupSizes,
                 const std::string& decimalSeparator, const std::string& groupSeparator) {
  int64_t digPos = number.scale;
  const char* dig = number.digits();
  if (digPos > 0) {
    int64_t available = static_cast<int64_t>(std::strlen(dig));
    int64_t take = digPos < available ? digPos : available;
    if (groupSizes) {
      std::string integral(dig, take);
      // Puts back the trailing zeros the buffer dropped: "12" with scale 5 is written as 12000.
      integral.append(digPos - take, '0');
      AppendGrouped(out, integral.data(), digPos, *groupSizes, groupSeparator);
    } else {
      out.append(dig, take);
      out.append(digPos - take, '0');
    }
    dig += take;
    digPos = 0;
  } else {
    out.push_back('0');
  }
  if (nMaxDigits > 0) {
    out += decimalSeparator;
    // A negative scale means zeros between the point and the first digit: 0.05 is "5" with scale
    // -1, so one zero goes out and uses up one of the two decimals.
    if (digPos < 0) {
      int64_t zeroes = -digPos < nMaxDigits ? -digPos : nMaxDigits;
      out.append(zeroes, '0');
      nMaxDigits -= static_cast<int>(zeroes);
    }
    while (nMaxDigits > 0) {
      out.push_back(*dig != 0 ? *dig++ : '0');
      nMaxDigits--;
    }
  }
}

// Here nMaxDigits includes the digit before the point. 12345 rounded to 3 digits is written
// 1.23E+004.
void FormatScientific(std::string& out, const NumberBuffer& number, int nMaxDigits,
                      const NumberFormatInfo& nf, char expChar) {
  const char* dig = number.digits();
  out.push_back(*dig != 0 ? *dig++ : '0');
  if (nMaxDigits != 1) out += nf.numberDecimalSeparator;  // "E0" has no decimal point
  while (--nMaxDigits > 0) out.push_back(*dig != 0 ? *dig++ : '0');
  // Zero has scale 0, which would otherwise show as exponent -1.
  int64_t e = number.digits()[0] == 0 ? 0 : number.scale - 1;
  FormatExponent(out, e, expChar, 3, true, nf);
}

void FormatGeneral(std::string& out, const NumberBuffer& number, int nMaxDigits, const NumberFormatInfo& nf,
                   char expChar) {
  int64_t digPos = number.scale;
  bool scientific = false;
  // 0.0001 has scale -3 and stays in plain notation, while 0.00001 has scale -4 and becomes 1E-05.
  // At the other end, a number with more integral digits than allowed switches over: 1e15 has 16
  // and turns into 1E+15 at precision 15.
  if (digPos > nMaxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  const char* dig = number.digits();
  if (digPos > 0) {
    do {
      out.push_back(*dig != 0 ? *dig++ : '0');
    } while (--digPos > 0);
  } else {
    out.push_back('0');
  }
  if (*dig != 0 || digPos < 0) {
    out += nf.numberDecimalSeparator;
    while (digPos < 0) {
      out.push_back('0');
      digPos++;
    }
    while (*dig != 0) out.push_back(*dig++);
  }
  if (scientific) FormatExponent(out, number.scale - 1, expChar, 2, true, nf);
}

// In a pattern '#' stands for the whole formatted number, '-' for the culture's negative sign and
// '$' or '%' for the symbol; other characters are copied. FormatFixed writes no sign, so the
// pattern has to carry it.
void ApplyPattern(std::string& out, const char* pattern, NumberBuffer& number, int nMaxDigits,
                  const NumberFormatInfo& nf, const std::string& symbol, const std::vector<int>& groups,
                  const std::string& decimalSeparator, const std::string& groupSeparator) {
  for (const char* p = pattern; *p; ++p) {
    switch (*p) {
      case '#':
        FormatFixed(out, number, nMaxDigits, &groups, decimalSeparator, groupSeparator);
        break;
      case '-':
        out += nf.negativeSign;
        break;
      case '$':
      case '%':
        out += symbol;
        break;
      default:
        out.push_back(*p);
        break;
    }
  }
}

// A pattern number outside the table falls back to entry 0 instead of reading past the end.
const char* Pick(const char* const* table, int count, int index) {
  return table[index >= 0 && index < count ? index : 0];
}

void FormatNumber(std::string& out, NumberBuffer& number, int nMaxDigits, const NumberFormatInfo& nf) {
  static const char* const negative[] = {"(#)", "-#", "- #", "#-", "# -"};
  const char* pattern = number.negative ? Pick(negative, 5, nf.numberNegativePattern) : "#";
  ApplyPattern(out, pattern, number, nMaxDigits, nf, {}, nf.numberGroupSizes, nf.numberDecimalSeparator,
               nf.numberGroupSeparator);
}

// The position in each table is the culture's pattern number, so the entries must keep their
// order. With negative pattern 0 and the symbol "$", -1234.5 at two decimals reads ($1,234.50).
void FormatCurrency(std::string& out, NumberBuffer& number, int nMaxDigits, const NumberFormatInfo& nf) {
  static const char* const positive[] = {"$#", "#$", "$ #", "# $"};
  static const char* const negative[] = {"($#)", "-$#",  "$-#",  "$#-",  "(#$)", "-#$",  "#-$",   "#$-",
                                         "-# $", "-$ #", "# $-", "$ #-", "$ -#", "#- $", "($ #)", "(# $)"};
  const char* pattern = number.negative ? Pick(negative, 16, nf.currencyNegativePattern)
                                        : Pick(positive, 4, nf.currencyPositivePattern);
  ApplyPattern(out, pattern, number, nMaxDigits, nf, nf.currencySymbol, nf.currencyGroupSizes,
               nf.currencyDecimalSeparator, nf.currencyGroupSeparator);
}

void FormatPercent(std::string& out, NumberBuffer& number, int nMaxDigits, const NumberFormatInfo& nf) {
  static const char* const positive[] = {"# %", "#%", "%#", "% #"};
  static const char* const negative[] = {"-# %", "-#%",  "-%#",  "%-#",  "%#-",  "#-%",
                                         "#%-",  "-% #", "# %-", "% #-", "% -#", "#- %"};
  const char* pattern = number.negative ? Pick(negative, 12, nf.percentNegativePattern)
                                        : Pick(positive, 4, nf.percentPositivePattern);
  ApplyPattern(out, pattern, number, nMaxDigits, nf, nf.percentSymbol, nf.percentGroupSizes,
               nf.percentDecimalSeparator, nf.percentGroupSeparator);
}

void NumberToString(std::string& out, NumberBuffer& number, char fmt, int nMaxDigits,
                    const NumberFormatInfo& nf) {
  switch (fmt) {
    case 'C':
    case 'c':
      if (nMaxDigits < 0) nMaxDigits = nf.currencyDecimalDigits;
      // Scale plus decimals is the number of digits to keep: 3.14159 has scale 1, so two decimals
      // keep 3 digits, "314".
      RoundNumber(number, number.scale + nMaxDigits);
      FormatCurrency(out, number, nMaxDigits, nf);
      return;
    case 'F':
    case 'f':
      if (nMaxDigits < 0) nMaxDigits = nf.numberDecimalDigits;
      RoundNumber(number, number.scale + nMaxDigits);
      if (number.negative) out += nf.negativeSign;
      FormatFixed(out, number, nMaxDigits, nullptr, nf.numberDecimalSeparator, {});
      return;
    case 'N':
    case 'n':
      if (nMaxDigits < 0) nMaxDigits = nf.numberDecimalDigits;
      RoundNumber(number, number.scale + nMaxDigits);
      FormatNumber(out, number, nMaxDigits, nf);
      return;
    case 'E':
    case 'e':
      if (nMaxDigits < 0) nMaxDigits = 6;
      // Adds the digit before the point, so "E2" rounds to 3 significant digits.
      nMaxDigits++;
      RoundNumber(number, nMaxDigits);
      if (number.negative) out += nf.negativeSign;
      FormatScientific(out, number, nMaxDigits, nf, fmt);
      return;
    case 'G':
    case 'g':
      // "G0" counts as "G" without a precision and takes the default stored with the number.
      if (nMaxDigits < 1) nMaxDigits = number.precision;
      RoundNumber(number, nMaxDigits);
      if (number.negative) out += nf.negativeSign;
      FormatGeneral(out, number, nMaxDigits, nf, fmt == 'G' ? 'E' : 'e');
      return;
    case 'P':
    case 'p':
      if (nMaxDigits < 0) nMaxDigits = nf.percentDecimalDigits;
      // Multiplies by 100 through the scale, without touching the digits: 0.125 goes from scale 0
      // to 2 and reads 12.5. For zero, the rounding that follows sets the scale back to 0.
      number.scale += 2;
      RoundNumber(number, number.scale + nMaxDigits);
      FormatPercent(out, number, nMaxDigits, nf);
      return;
    default:
      // Letters without a case end here, among them "D" and "X" for a floating-point value and "R"
      // for an integer.
      throw FormatException::InvalidSpecifier();
  }
}

// Custom formats read the format as the platform does: a NUL ends it.
struct FormatReader {
  std::string_view text;
  // Reading past the end yields NUL, so the scanners can look ahead by one or two characters
  // without checking the length.
  char At(size_t i) const { return i < text.size() ? text[i] : '\0'; }
  // The per-mille sign U+2030 is three bytes in UTF-8.
  bool PerMilleAt(size_t i) const { return At(i) == '\xE2' && At(i + 1) == '\x80' && At(i + 2) == '\xB0'; }
};

// Returns where the wanted section starts, or 0 when it is missing or empty, so the first section
// takes over. In "#;(#);zero" section 2 starts at 6. Semicolons inside quotes or after a backslash
// do not separate sections.
size_t FindSection(const FormatReader& f, int section) {
  if (section == 0) return 0;
  size_t src = 0;
  while (true) {
    char ch = f.At(src++);
    switch (ch) {
      case '\'':
      case '"':
        while (f.At(src) != 0 && f.At(src++) != ch) {
        }
        break;
      case '\\':
        if (f.At(src) != 0) src++;
        break;
      case ';':
        if (--section != 0) break;
        if (f.At(src) != 0 && f.At(src) != ';') return src;
        return 0;
      case '\0':
        return 0;
    }
  }
}

// Works in two passes over the chosen section: the first counts placeholders, scaling and
// separators so that the number can be rounded, the second writes digits and literals. Both passes
// must skip quotes, escapes and exponents alike, or the digit positions would drift apart.
void NumberToStringFormat(std::string& out, NumberBuffer& number, std::string_view formatText,
                          const NumberFormatInfo& nf) {
  FormatReader f{formatText};
  int64_t digitCount, decimalPos, firstDigit, lastDigit, digPos, adjust;
  int64_t thousandPos, thousandCount;
  int scaleAdjust;
  bool scientific, thousandSeps;
  size_t section = FindSection(f, number.digits()[0] == 0 ? 2 : number.negative ? 1 : 0);
  // Runs at most twice. When rounding leaves zero, the scan restarts in the zero section, and the
  // second time the digits are empty, which leads to the final break.
  while (true) {
    digitCount = 0;
    decimalPos = -1;
    // This value means that no '0' placeholder has been seen yet.
    firstDigit = 0x7FFFFFFF;
    lastDigit = 0;
    scientific = false;
    thousandPos = -1;
    thousandCount = 0;
    thousandSeps = false;
    scaleAdjust = 0;
    size_t src = section;
    char ch;
    while ((ch = f.At(src++)) != 0 && ch != ';') {
      if (f.PerMilleAt(src - 1)) {
        scaleAdjust += 3;
        src += 2;
        continue;
      }
      switch (ch) {
        case '#':
          digitCount++;
          break;
        case '0':
          // firstDigit and lastDigit enclose the placeholders that must show a digit. In
          // "#,##0.00" they become 3 and 6, with the point at 4.
          if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
          digitCount++;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // A comma between digits asks for group separators, while commas right before the point
          // divide by 1000 apiece. Which one it is stays open until more digits follow, so the
          // position and the number of adjacent commas are kept.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                thousandCount++;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (f.At(src) != 0 && f.At(src++) != ch) {
          }
          break;
        case '\\':
          if (f.At(src) != 0) src++;
          break;
        case 'E':
        case 'e':
          // An E without a zero after it, or after its sign, is ordinary text. The zeros are
          // skipped here so that they do not count as digit placeholders.
          if (f.At(src) == '0' || ((f.At(src) == '+' || f.At(src) == '-') && f.At(src + 1) == '0')) {
            while (f.At(++src) == '0') {
            }
            scientific = true;
          }
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // "0,," has its commas at the position of the point, so the scale drops by 6 and 12000000 is
      // written as 12.
      if (thousandPos == decimalPos)
        scaleAdjust -= static_cast<int>(thousandCount * 3);
      else
        thousandSeps = true;
    }
    if (number.digits()[0] != 0) {
      // Scaling has to come before rounding: 0.256 with "0%" becomes 25.6 first and then 26, where
      // rounding first would have given 0.
      number.scale += scaleAdjust;
      // Scientific output keeps as many digits as there are placeholders. Otherwise the integral
      // digits and the decimals count: 1234.567 with "0.0" keeps 4 + 2 - 1 = 5 digits and becomes
      // 1234.6.
      int64_t pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
      RoundNumber(number, pos);
      if (number.digits()[0] == 0) {
        size_t zeroSection = FindSection(f, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      number.negative = false;
      number.scale = 0;
    }
    break;
  }

  // Both become distances from the point, positive to its left. For "#,##0.00" they are 1 and -2:
  // at least one integral digit and two decimals.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // digPos is the place of the next digit counted from the point, 1 for the units. adjust is the
    // surplus of integral digits over placeholders, negative when placeholders are left over: with
    // "#,##0.00", 12345 gives 1 and 5 gives -3.
    digPos = number.scale > decimalPos ? number.scale : decimalPos;
    adjust = number.scale - decimalPos;
  }

  // Where separators go, counted in digits left of the decimal point.
  std::vector<int64_t> thousandsSepPos;
  if (thousandSeps && !nf.numberGroupSeparator.empty() && !nf.numberGroupSizes.empty()) {
    const std::vector<int>& groups = nf.numberGroupSizes;
    size_t groupIndex = 0;
    int64_t groupTotal = groups[0];
    int64_t groupSize = groupTotal;
    int64_t totalDigits = digPos + (adjust < 0 ? adjust : 0);
    // Forced zeros are grouped as well: 5 with "0,000" has one digit of its own but is written as
    // 0,005.
    int64_t numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
    while (numDigits > groupTotal) {
      if (groupSize == 0) break;
      thousandsSepPos.push_back(groupTotal);
      if (groupIndex + 1 < groups.size()) {
        groupIndex++;
        groupSize = groups[groupIndex];
      }
      groupTotal += groupSize;
    }
  }
  // Positions were stored from the right, so writing starts at the last entry, the leftmost
  // separator.
  int64_t sepCtr = static_cast<int64_t>(thousandsSepPos.size()) - 1;
  auto separatorAfter = [&]() {
    // Compares with the place of the digit just written, so it must run before digPos is lowered.
    if (thousandSeps && digPos > 1 && sepCtr >= 0 && digPos == thousandsSepPos[sepCtr] + 1) {
      out += nf.numberGroupSeparator;
      sepCtr--;
    }
  };

  // Section 0 has no sign text of its own for negative numbers; a separate negative section writes
  // whatever sign it wants.
  if (number.negative && section == 0) out += nf.negativeSign;

  bool decimalWritten = false;
  const char* dig = number.digits();
  size_t src = section;
  char ch;
  while ((ch = f.At(src++)) != 0 && ch != ';') {
    // Digits without a placeholder go out ahead of the first one. The point is included for
    // formats such as ".00", where 12.5 has to write its 12 before the point.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      while (adjust > 0) {
        out.push_back(*dig != 0 ? *dig++ : '0');
        separatorAfter();
        digPos--;
        adjust--;
      }
    }
    if (f.PerMilleAt(src - 1)) {
      out += nf.perMilleSymbol;
      src += 2;
      continue;
    }
    switch (ch) {
      case '#':
      case '0': {
        char c;
        // The number has no digit at this place yet. A '#' left of the forced zeros writes
        // nothing, while places after the point do get their zero, so 0.05 with "#.##" reads .05.
        if (adjust < 0) {
          adjust++;
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros continue down to the last '0' placeholder: 1.5 with
          // "0.00" becomes 1.50, but with "0.0##" it stays 1.5.
          c = *dig != 0 ? *dig++ : digPos > lastDigit ? '0' : '\0';
        }
        if (c != 0) {
          out.push_back(c);
          separatorAfter();
        }
        digPos--;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point is left out when no decimal would follow, so 3 with "0.##" is written as 3.
        if (lastDigit < 0 || (decimalPos < digitCount && *dig != 0)) {
          out += nf.numberDecimalSeparator;
          decimalWritten = true;
        }
        break;
      case '%':
        out += nf.percentSymbol;
        break;
      // Commas took effect in the first pass and leave no text of their own.
      case ',':
        break;
      case '\'':
      case '"':
        while (f.At(src) != 0 && f.At(src) != ch) out.push_back(f.At(src++));
        if (f.At(src) != 0) src++;
        break;
      case '\\':
        if (f.At(src) != 0) out.push_back(f.At(src++));
        break;
      case 'E':
      case 'e': {
        bool positiveSign = false;
        int zeros = 0;
        if (scientific) {
          if (f.At(src) == '0') {
            zeros++;
          } else if (f.At(src) == '+' && f.At(src + 1) == '0') {
            positiveSign = true;
          } else if (f.At(src) == '-' && f.At(src + 1) == '0') {
          } else {
            out.push_back(ch);
            break;
          }
          while (f.At(++src) == '0') zeros++;
          if (zeros > 10) zeros = 10;
          // The placeholders before the point take that many digits out of the exponent: 12345
          // with "0.0E+00" has scale 5 and one such placeholder, so the result is 1.2E+04.
          int64_t exp = number.digits()[0] == 0 ? 0 : number.scale - decimalPos;
          FormatExponent(out, exp, ch, zeros, positiveSign, nf);
          // One exponent is written per number; a later E is copied as text.
          scientific = false;
        } else {
          out.push_back(ch);
          if (f.At(src) == '+' || f.At(src) == '-') out.push_back(f.At(src++));
          while (f.At(src) == '0') out.push_back(f.At(src++));
        }
        break;
      }
      default:
        out.push_back(ch);
        break;
    }
  }
}

// Runs before the format is parsed, so NaN and infinities give their symbol even with a letter
// that would otherwise throw.
bool AppendNonFinite(std::string& out, double value, const NumberFormatInfo& nf) {
  if (std::isnan(value)) {
    out += nf.nanSymbol;
    return true;
  }
  if (std::isinf(value)) {
    out += value > 0 ? nf.positiveInfinitySymbol : nf.negativeInfinitySymbol;
    return true;
  }
  return false;
}

// Shared by double and float: `precision` is 15 or 7, `roundTrip` 17 or 9.
template <class Real>
void AppendReal(std::string& out, Real value, int precision, int roundTrip, std::string_view format,
                const CultureInfo& culture) {
  const NumberFormatInfo& nf = culture.NumberFormat();
  if (AppendNonFinite(out, static_cast<double>(value), nf)) return;
  int digits;
  char fmt = ParseFormatSpecifier(format, digits);
  NumberBuffer number;
  switch (fmt) {
    case 'R':
    case 'r': {
      DoubleToNumber(static_cast<double>(value), precision, number);
      // Short form when it reads back as the same value, else the round-trip digits.
      std::string probe;
      // The probe uses default symbols because std::from_chars needs a '.' whatever the culture.
      // It carries no sign, hence the comparison with the absolute value. For 0.1 the short form
      // reads back; 0.1 + 0.2 gives 0.3 at 15 digits, which does not, so 17 digits are used and
      // show 0.30000000000000004.
      FormatGeneral(probe, number, precision, NumberFormatInfo{}, 'E');
      Real back{};
      std::from_chars(probe.data(), probe.data() + probe.size(), back);
      if (back != std::fabs(value)) DoubleToNumber(static_cast<double>(value), roundTrip, number);
      NumberToString(out, number, fmt == 'R' ? 'G' : 'g', number.precision, nf);
      return;
    }
    case 'E':
    case 'e':
      // The precision of "E" leaves out the digit before the point, so "E15" already needs 16
      // digits; "G15" needs just 15, which is why the test below is strict.
      if (digits >= precision) precision = roundTrip;
      break;
    case 'G':
    case 'g':
      if (digits > precision) precision = roundTrip;
      break;
    default:
      break;
  }
  // Other formats are limited to the shorter precision, whatever number of decimals they ask for:
  // the float 16777216 with "F2" is written as 16777220.00.
  DoubleToNumber(static_cast<double>(value), precision, number);
  if (fmt != 0)
    NumberToString(out, number, fmt, digits, nf);
  else
    NumberToStringFormat(out, number, format, nf);
}

const char* kHexUpper = "0123456789ABCDEF";
const char* kHexLower = "0123456789abcdef";

void AppendHex(std::string& out, uint64_t bits, int minDigits, bool upper) {
  const char* table = upper ? kHexUpper : kHexLower;
  char buf[16];
  int n = 0;
  // The body runs once even for zero, which gives "0". Digits come out lowest first and are
  // reversed at the end.
  do {
    buf[n++] = table[bits & 0xF];
    bits >>= 4;
  } while (bits != 0);
  if (minDigits > n) out.append(minDigits - n, '0');
  while (n > 0) out.push_back(buf[--n]);
}

// The number of decimal digits in the largest value of each width, such as 3 for 255 and 10 for
// 4294967295.
int IntegerPrecision(int byteWidth, bool isSigned) {
  switch (byteWidth) {
    case 1:
      return 3;
    case 2:
      return 5;
    case 4:
      return 10;
    default:
      return isSigned ? 19 : 20;
  }
}

// Takes the value twice, because hexadecimal shows the two's complement bits while the other
// formats work on the magnitude and a sign.
void AppendInteger(std::string& out, uint64_t magnitude, bool negative, uint64_t bits, int byteWidth,
                   bool isSigned, std::string_view format, const CultureInfo& culture) {
  const NumberFormatInfo& nf = culture.NumberFormat();
  int digits;
  char fmt = ParseFormatSpecifier(format, digits);
  // "G" without a precision and "D" need no rounding and are written directly; -42 with "D5" gives
  // -00042. "G3" does round, so 12345 goes through the buffer and becomes 1.23E+04.
  if (((fmt == 'G' || fmt == 'g') && digits < 1) || fmt == 'D' || fmt == 'd') {
    if (negative) out += nf.negativeSign;
    AppendUnsigned(out, magnitude, digits);
    return;
  }
  if (fmt == 'X' || fmt == 'x') {
    // Removes the sign extension above the source type, so an 8-bit -1 is FF. Width 8 is left out
    // because shifting a 64-bit value by 64 is undefined.
    if (byteWidth < 8) bits &= (uint64_t{1} << (8 * byteWidth)) - 1;
    AppendHex(out, bits, digits, fmt == 'X');
    return;
  }
  NumberBuffer number;
  UInt64ToNumber(magnitude, negative, IntegerPrecision(byteWidth, isSigned), number);
  if (fmt != 0)
    NumberToString(out, number, fmt, digits, nf);
  else
    NumberToStringFormat(out, number, format, nf);
}

}  // namespace

void NumberFormatter::AppendDouble(std::string& out, double value, std::string_view format,
                                   const CultureInfo& culture) {
  AppendReal(out, value, kDoublePrecision, kDoubleRoundTripPrecision, format, culture);
}

void NumberFormatter::AppendSingle(std::string& out, float value, std::string_view format,
                                   const CultureInfo& culture) {
  AppendReal(out, value, kFloatPrecision, kFloatRoundTripPrecision, format, culture);
}

void NumberFormatter::AppendInt64(std::string& out, int64_t value, int byteWidth, std::string_view format,
                                  const CultureInfo& culture) {
  // Negating as unsigned also works for the smallest int64_t, whose magnitude of
  // 9223372036854775808 does not fit the signed type.
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  AppendInteger(out, magnitude, value < 0, static_cast<uint64_t>(value), byteWidth, true, format, culture);
}

void NumberFormatter::AppendUInt64(std::string& out, uint64_t value, int byteWidth, std::string_view format,
                                   const CultureInfo& culture) {
  AppendInteger(out, value, false, value, byteWidth, false, format, culture);
}

void NumberFormatter::AppendDecimalDigits(std::string& out, std::string_view decimalDigits, bool negative,
                                          std::string_view format, const CultureInfo& culture) {
  const NumberFormatInfo& nf = culture.NumberFormat();
  int digits;
  char fmt = ParseFormatSpecifier(format, digits);
  // Leaves one digit standing, so "000" becomes "0"; an empty input is turned into "0" as well.
  size_t start = 0;
  while (start + 1 < decimalDigits.size() && decimalDigits[start] == '0') start++;
  std::string_view trimmed = decimalDigits.substr(start);
  if (trimmed.empty()) trimmed = "0";
  bool isZero = trimmed == "0";
  if (fmt == 'G' || fmt == 'g' || fmt == 'D' || fmt == 'd' || fmt == 'R' || fmt == 'r') {
    // Arbitrary-precision integers treat "G" like "D": the precision pads, it never rounds.
    if (negative && !isZero) out += nf.negativeSign;
    if (digits > static_cast<int>(trimmed.size())) out.append(digits - trimmed.size(), '0');
    out += trimmed;
    return;
  }
  // The input is decimal text of arbitrary length and has no bit width to show in hexadecimal.
  if (fmt == 'X' || fmt == 'x') throw FormatException::InvalidSpecifier();
  NumberBuffer number;
  DecimalToNumber(trimmed, negative, static_cast<int>(trimmed.size()), number);
  if (fmt != 0)
    NumberToString(out, number, fmt, digits, nf);
  else
    NumberToStringFormat(out, number, format, nf);
}

std::string ToString(double value, std::string_view format, const CultureInfo& culture) {
  std::string out;
  NumberFormatter::AppendDouble(out, value, format, culture);
  return out;
}

std::string ToString(float value, std::string_view format, const CultureInfo& culture) {
  std::string out;
  NumberFormatter::AppendSingle(out, value, format, culture);
  return out;
}

std::string FormatDecimalDigits(std::string_view decimalDigits, bool negative, std::string_view format,
                                const CultureInfo& culture) {
  std::string out;
  NumberFormatter::AppendDecimalDigits(out, decimalDigits, negative, format, culture);
  return out;
}

std::string ToStringExponential(std::string_view decimalDigits, bool negative, int decimals, bool upper,
                                const CultureInfo& culture) {
  std::string out;
  NumberBuffer number;
  DecimalToNumber(decimalDigits, negative, 0, number);
  // A negative count is raised to 0 here, since NumberToString would read it as missing and use 6
  // decimals. "12345" with 2 decimals gives 1.23E+004.
  NumberToString(out, number, upper ? 'E' : 'e', decimals < 0 ? 0 : decimals, culture.NumberFormat());
  return out;
}

}  // namespace Engine
