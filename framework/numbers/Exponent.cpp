/*
 * Turns numbers into short text: a mantissa scaled to its thousand group, followed by that group's
 * suffix. GetExponent looks a group up in a fixed table by decimal exponent, while the notation
 * functions use K, M, B and T and then lower-case letters counted in base 26. The BigInt and
 * integer overloads first reduce their argument to a mantissa and an exponent, then hand both to
 * the overload that scales, formats and adds the suffix. With an exponent below 4 those overloads
 * return the bare number and leave the caller's format unused. No state is kept between calls.
 */
#include "framework/numbers/Exponent.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "framework/numbers/BigInt.h"
#include "platform/text/FormatException.h"
#include "platform/text/NumberFormatter.h"
#include "platform/text/NumberParser.h"
#include "platform/text/String.h"

namespace Korvelsoft {
namespace {
using Engine::CultureInfo;

const CultureInfo& Or(const CultureInfo* culture) {
  return culture ? *culture : CultureInfo::InvariantCulture();
}

// The platform's single-precision power of ten.
float Pow10f(int exponent) {
  // Callers pass exponents of 18 at most (a 19-digit int64 less one), far below float's limit near
  // 10^38.
  return static_cast<float>(std::pow(10.0, exponent));
}

// Null means the group has no fixed suffix, and the callers then ask GetEasyExponent for letters.
const char* GroupSuffix(int group) {
  switch (group) {
    case 1:
      return "K";
    case 2:
      return "M";
    case 3:
      return "B";
    case 4:
      return "T";
    default:
      return nullptr;
  }
}
}  // namespace

// 10^(3k) for k = 0..103, short scale; "Duosexagintillio" is spelled as the game has always shown it.
const std::array<Exponent::ExponentName, 104> Exponent::Exponents = {{
    ExponentName{0, "", ""},
    ExponentName{3, "K", "Thousand"},
    ExponentName{6, "M", "Million"},
    ExponentName{9, "B", "Billion"},
    ExponentName{12, "T", "Trillion"},
    ExponentName{15, "Qn", "Quadrillion"},
    ExponentName{18, "Qt", "Quintillion"},
    ExponentName{21, "Sx", "Sextillion"},
    ExponentName{24, "Sp", "Septillion"},
    ExponentName{27, "Oc", "Octillion"},
    ExponentName{30, "No", "Nonillion"},
    ExponentName{33, "Dc", "Decillion"},
    ExponentName{36, "Und", "Undecillion"},
    ExponentName{39, "Dud", "Duodecillion"},
    ExponentName{42, "Trd", "Tredecillion"},
    ExponentName{45, "Qtd", "Quattuordecillion"},
    ExponentName{48, "Qnd", "Quindecillion"},
    ExponentName{51, "Sxd", "Sexdecillion"},
    ExponentName{54, "Spd", "Septendecillion"},
    ExponentName{57, "Ocd", "Octodecillion"},
    ExponentName{60, "Nod", "Novendecillion"},
    ExponentName{63, "Vig", "Vigintillion"},
    ExponentName{66, "Unv", "Unvigintillion"},
    ExponentName{69, "Duv", "Duovigintillion"},
    ExponentName{72, "Trv", "Trevigintillion"},
    ExponentName{75, "Qtv", "Quattuorvigintillion"},
    ExponentName{78, "Qnv", "Quinquavigintillion"},
    ExponentName{81, "Sxv", "Sexvigintillion"},
    ExponentName{84, "Spv", "Septemvigintillion"},
    ExponentName{87, "Ocv", "Octovigintillion"},
    ExponentName{90, "Nov", "Novemvigintillion"},
    ExponentName{93, "Trg", "Trigintillion"},
    ExponentName{96, "Unt", "Untrigintillion"},
    ExponentName{99, "Dut", "Duotrigintillion"},
    ExponentName{102, "Trt", "Tretrigintillion"},
    ExponentName{105, "Qtt", "Quattuortrigintillion"},
    ExponentName{108, "Qnt", "Quinquatrigintillion"},
    ExponentName{111, "Sxt", "Sextrigintillion"},
    ExponentName{114, "Spt", "Septentrigintillion"},
    ExponentName{117, "Oct", "Octotrigintillion"},
    ExponentName{120, "Nvt", "Noventrigintillion"},
    ExponentName{123, "Qug", "Quadragintillion"},
    ExponentName{126, "Unq", "Unquadragintillion"},
    ExponentName{129, "Duq", "Duoquadragintillion"},
    ExponentName{132, "Trq", "Trequadragintillion"},
    ExponentName{135, "Qtq", "Quattuorquadragintillion"},
    ExponentName{138, "Qnq", "Quinquaquadragintillion"},
    ExponentName{141, "Sxq", "Sexquadragintillion"},
    ExponentName{144, "Spq", "Septenquadragintillion"},
    ExponentName{147, "Ocq", "Octoquadragintillion"},
    ExponentName{150, "Nvq", "Novenquadragintillion"},
    ExponentName{153, "Qng", "Quinquagintillion"},
    ExponentName{156, "Unu", "Unquinquagintillion"},
    ExponentName{159, "Duu", "Duoquinquagintillion"},
    ExponentName{162, "Tru", "Trequinquagintillion"},
    ExponentName{165, "Qtu", "Quattuorquinquagintillion"},
    ExponentName{168, "Qnu", "Quinquaquinquagintillion"},
    ExponentName{171, "Sxu", "Sexquinquagintillion"},
    ExponentName{174, "Spu", "Septenquinquagintillion"},
    ExponentName{177, "Ocu", "Octoquinquagintillion"},
    ExponentName{180, "Nvu", "Novenquinquagintillion"},
    ExponentName{183, "Sxg", "Sexagintillion"},
    ExponentName{186, "Uns", "Unsexagintillion"},
    ExponentName{189, "Dus", "Duosexagintillio"},
    ExponentName{192, "Trs", "Tresexagintillion"},
    ExponentName{195, "Qts", "Quattuorsexagintillion"},
    ExponentName{198, "Qns", "Quinquasexagintillion"},
    ExponentName{201, "Sxs", "Sexsexagintillion"},
    ExponentName{204, "Sps", "Septensexagintillion"},
    ExponentName{207, "Ocs", "Octosexagintillion"},
    ExponentName{210, "Nvs", "Novensexagintillion"},
    ExponentName{213, "Seg", "Septuagintillion"},
    ExponentName{216, "Unp", "Unseptuagintillion"},
    ExponentName{219, "Dup", "Duoseptuagintillion"},
    ExponentName{222, "Trp", "Treseptuagintillion"},
    ExponentName{225, "Qtp", "Quattuorseptuagintillion"},
    ExponentName{228, "Qnp", "Quinquaseptuagintillion"},
    ExponentName{231, "Sxp", "Sexseptuagintillion"},
    ExponentName{234, "Spp", "Septenseptuagintillion"},
    ExponentName{237, "Ocp", "Octoseptuagintillion"},
    ExponentName{240, "Nvp", "Novenseptuagintillion"},
    ExponentName{243, "Ocg", "Octogintillion"},
    ExponentName{246, "Uno", "Unoctogintillion"},
    ExponentName{249, "Duo", "Duooctogintillion"},
    ExponentName{252, "Tro", "Treoctogintillion"},
    ExponentName{255, "Qto", "Quattuoroctogintillion"},
    ExponentName{258, "Qno", "Quinquaoctogintillion"},
    ExponentName{261, "Sxo", "Sexoctogintillion"},
    ExponentName{264, "Spo", "Septenoctogintillion"},
    ExponentName{267, "Oco", "Octooctogintillion"},
    ExponentName{270, "Nvo", "Novenoctogintillion"},
    ExponentName{273, "Nog", "Nonagintillion"},
    ExponentName{276, "Unn", "Unnonagintillion"},
    ExponentName{279, "Dun", "Duononagintillion"},
    ExponentName{282, "Trn", "Trenonagintillion"},
    ExponentName{285, "Qtn", "Quattuornonagintillion"},
    ExponentName{288, "Qnn", "Quinquanonagintillion"},
    ExponentName{291, "Sxn", "Sexnonagintillion"},
    ExponentName{294, "Spn", "Septennonagintillion"},
    ExponentName{297, "Ocn", "Octononagintillion"},
    ExponentName{300, "Nvn", "Novennonagintillion"},
    ExponentName{303, "Cen", "Centillion"},
    ExponentName{306, "Uncn", "Uncentillion"},
    ExponentName{309, "Ducn", "Duocentillion"},
}};

// Kept outside the table so that GetExponent has something to refer to for large exponents; from
// 312 up, exponent / 3 would index past the last entry.
const Exponent::ExponentName Exponent::Infinity{999, ".INF", "Infinity"};

const Exponent::ExponentName& Exponent::GetExponent(int exponent) {
  if (exponent < 1) return Exponents[0];
  // Entry k must hold exponent 3k, because the index is computed and not searched for: 7 and 8
  // both read entry 2, "M". An entry added or removed in the middle would rename every group after
  // it.
  if (exponent < ExponentMax) return Exponents[exponent / 3];
  return Infinity;
}

// Does no range check of its own; GetEasyExponent passes only 0 to 25.
char Exponent::GetBase26Letter(int i) {
  return static_cast<char>('a' + i);
}

std::string Exponent::GetEasyExponent(int i) {
  if (i >= 0 && i <= 25) return std::string(1, GetBase26Letter(i));
  // The first letter is reduced by one because two-letter names start at 26, not 0: 26 gives 0 and
  // 0, "aa"; 52 gives 1 and 0, "ba"; 701 gives 25 and 25, "zz".
  if (i >= 26 && i <= 701) return {GetBase26Letter(i / 26 - 1), GetBase26Letter(i % 26)};
  throw std::out_of_range("Specified argument was out of the range of valid values.\nParameter name: i");
}

std::string Exponent::To_aa_Notation(double value, int exponential, std::string_view format,
                                     const CultureInfo* culture) {
  const CultureInfo& c = Or(culture);
  int group = 0;
  // Negative exponents also take this branch and scale the value down. The limit of 4 lets
  // thousands appear in full: 9.5 with exponent 3 is 9500, while 1.5 with exponent 4 becomes 15 in
  // group 1, "K".
  if (exponential < 4) {
    value *= Pow10f(exponential);
  } else {
    group = exponential / 3;
    if (exponential % 3 != 0) value *= Pow10f(exponential % 3);
  }
  // Cuts to three decimals instead of rounding, so a value cannot carry into the next group:
  // 999.9999 becomes 999.999 and ends as "999.9", not as 1000 with the smaller group's suffix.
  value = std::trunc(value * 1000) / 1000;
  std::string text = Engine::ToString(value, "#.###", c);
  // Keep at most five characters, but never cut into the integral digits (123456 stays 123456),
  // and leave no bare decimal separator behind.
  const std::string& separator = c.NumberFormat().numberDecimalSeparator;
  // When no separator is found, npos is larger than the text, so min makes the whole text integral
  // and nothing is cut from it.
  size_t integral = separator.empty() ? text.size() : std::min(text.find(separator), text.size());
  size_t keep = std::max<size_t>(5, integral);
  // For 1.23456 with exponent 7 the scaled text is "12.345", and five characters leave "12.34" for
  // the M group.
  if (text.size() > keep) text.resize(keep);
  // Reached when the cut falls right after the separator: 9.9999 with exponent 3 is cut to "9999."
  // and then becomes "9999".
  if (!separator.empty() && text.size() >= separator.size() &&
      text.compare(text.size() - separator.size(), separator.size(), separator) == 0)
    text.resize(text.size() - separator.size());
  if (exponential < 4) return text;
  const char* named = GroupSuffix(group);
  // Letters start at group 5, so 10^15 is "a" and group 31 is "aa". The last name, "zz", belongs
  // to group 706; an exponent of 2121 or more makes GetEasyExponent throw.
  std::string suffix = named ? std::string(named) : GetEasyExponent(group - 5);
  return Engine::String::Format(c, format, text, suffix);
}

std::string Exponent::To_aa_Notation(const BigInt& number, std::string_view format,
                                     const CultureInfo* culture) {
  // The number's text is read back with the current culture, so ToString must write the decimal
  // separator that this culture expects.
  const CultureInfo& current = CultureInfo::CurrentCulture();
  std::string text = number.ToString("E4");
  // The exponent is found by its plus sign. Text without one is parsed whole as a single and
  // passed on with exponent 0.
  size_t plus = text.rfind('+');
  if (plus == std::string::npos) {
    float single = 0;
    if (!Engine::NumberParser::TryParseSingle(text, single, current)) throw Engine::FormatException();
    return To_aa_Notation(single, 0, "{0:0.000} {1}", nullptr);
  }
  int exponent = 0;
  double mantissa = 0;
  size_t e = text.find_first_of("Ee");
  // For text such as 1.2346E+007, the part after the plus gives exponent 7 and the part before the
  // E gives mantissa 1.2346. If either fails to parse, FormatException is thrown.
  if (!Engine::NumberParser::TryParseInt(std::string_view(text).substr(plus + 1), exponent) ||
      !Engine::NumberParser::TryParseDouble(std::string_view(text).substr(0, e), mantissa, current))
    throw Engine::FormatException();
  // From exponent 4 up, the caller's format and culture give way to a fixed format and the
  // invariant culture.
  if (exponent > 3) {
    format = "{0:0.000} {1}";
    culture = nullptr;
  }
  return To_aa_Notation(mantissa, exponent, format, culture);
}

std::string Exponent::GetExponentShort(int value, int simpleBelowXdigits) {
  // The cast selects the 64-bit overload; without it this function would call itself forever.
  return GetExponentShort(static_cast<int64_t>(value), simpleBelowXdigits);
}

std::string Exponent::GetExponentShort(int64_t value, int simpleBelowXdigits) {
  // Zero has no finite logarithm, so it is answered before digits are counted.
  if (value == 0) return "0";
  int digits = GetDigitCount(value);
  // With a limit of 6, 12345 is written in full and 123456 goes on to the short form. A negative
  // value counts as INT32_MIN digits, so it falls below any ordinary limit and is also written in
  // full.
  if (digits < simpleBelowXdigits) return Engine::ToString(value, "#,#", CultureInfo::EnUS());
  // Dividing by 10^(digits - 1) leaves one integral digit: 1234567 has 7 digits and becomes
  // 1.234567 with exponent 6, the M group.
  float mantissa = static_cast<float>(value) / Pow10f(digits - 1);
  return GetExponentShort(mantissa, digits - 1, "{0,6:#.#} {1}", nullptr);
}

std::string Exponent::GetExponentShort(float value, int exponent, std::string_view format,
                                       const CultureInfo* culture) {
  const CultureInfo& c = Or(culture);
  if (exponent < 4) {
    value *= Pow10f(exponent);
    return Engine::ToString(value, "#.###", c);
  }
  // Moves the remainder of the exponent into the value, since a suffix stands for whole groups:
  // 1.5 with exponent 5 becomes 150 in group 1, "K".
  if (exponent % 3 != 0) value *= Pow10f(exponent % 3);
  int group = exponent / 3;
  const char* named = GroupSuffix(group);
  std::string suffix = named ? std::string(named) : GetEasyExponent(group - 4);
  return Engine::String::Format(c, format, Engine::ToString(value, "#.###", c), suffix);
}

int Exponent::GetDigitCount(int64_t value) {
  // 1234567 has a logarithm of about 6.09, and adding 1 and flooring gives 7. Just below a power
  // of ten, single precision can round up: 9999999 counts as 8, and GetExponentShort then uses
  // mantissa 0.9999999 with exponent 7, which still lands in the M group.
  float digits = std::floor(static_cast<float>(std::log10(static_cast<double>(value))) + 1.0f);
  // The platform converts NaN (a negative value's logarithm) and out-of-range values to INT_MIN.
  if (!(digits >= static_cast<float>(INT32_MIN) && digits < 2147483648.0f)) return INT32_MIN;
  // NaN fails both comparisons of the negated test above, so whatever reaches this cast fits an
  // int.
  return static_cast<int>(digits);
}

}  // namespace Korvelsoft
