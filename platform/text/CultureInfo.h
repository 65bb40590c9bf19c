#pragma once
#include <string>
#include <vector>

namespace Engine {

// The culture-dependent symbols and patterns of numeric formatting. Pattern numbers follow the
// platform's NumberFormatInfo, so a culture can be described by the same table the platform uses.
struct NumberFormatInfo {
  std::string numberDecimalSeparator = ".";
  std::string numberGroupSeparator = ",";
  std::vector<int> numberGroupSizes = {3};
  int numberDecimalDigits = 2;
  int numberNegativePattern = 1;  // "(n)", "-n", "- n", "n-", "n -"

  std::string currencySymbol = "\u00A4";
  std::string currencyDecimalSeparator = ".";
  std::string currencyGroupSeparator = ",";
  std::vector<int> currencyGroupSizes = {3};
  int currencyDecimalDigits = 2;
  int currencyPositivePattern = 0;  // "$n", "n$", "$ n", "n $"
  int currencyNegativePattern = 0;  // "($n)", "-$n", ... as the platform numbers them

  std::string percentSymbol = "%";
  std::string perMilleSymbol = "\u2030";
  std::string percentDecimalSeparator = ".";
  std::string percentGroupSeparator = ",";
  std::vector<int> percentGroupSizes = {3};
  int percentDecimalDigits = 2;
  int percentPositivePattern = 0;  // "n %", "n%", "%n", "% n"
  int percentNegativePattern = 0;  // "-n %", "-n%", "-%n", ...

  std::string negativeSign = "-";
  std::string positiveSign = "+";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
};

class CultureInfo {
 public:
  CultureInfo(std::string name, NumberFormatInfo numberFormat)
      : _name(std::move(name)), _numberFormat(std::move(numberFormat)) {}

  const std::string& Name() const { return _name; }
  const NumberFormatInfo& NumberFormat() const { return _numberFormat; }

  static const CultureInfo& InvariantCulture();
  static const CultureInfo& EnUS();
  // The culture used when none is given; invariant until set. Main thread only.
  static const CultureInfo& CurrentCulture();
  static void SetCurrentCulture(const CultureInfo& culture);

 private:
  std::string _name;
  NumberFormatInfo _numberFormat;
};

}  // namespace Engine
