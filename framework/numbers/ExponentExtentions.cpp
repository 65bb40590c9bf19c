// The file keeps the class's published spelling, "ExponentExtentions".
#include "framework/numbers/ExponentExtentions.h"

#include "framework/numbers/Exponent.h"

namespace Korvelsoft {

std::string ExponentExtentions::GetExponent(uint64_t value, bool abbriviate, bool noZeroLead, int floating) {
  std::string s = std::to_string(value);
  int n = static_cast<int>(s.size());
  int lead = n % 3;
  int take = floating + lead;
  // For 1234567 with `floating` 2, n is 7, lead 1 and take 3, so exponent is 7 and picks "M". The
  // lookup divides by 3, which finds the right group for a `floating` of 1 to 3.
  int exponent = n - take + 3;
  if (lead == 0 && noZeroLead) {
    take += 3;
    exponent = n - take + 3;
    lead = 3;
  }
  // Too few digits to shorten: 999 has n 3 but take 5, so it comes back whole.
  if (n < take) return s;
  s.resize(take);
  s.insert(lead, lead > 0 ? "." : "0.");
  const Exponent::ExponentName& group = Exponent::GetExponent(exponent);
  s += ' ';
  s += abbriviate ? group.abbr : group.name;
  return s;
}

}  // namespace Korvelsoft
