/*
 * Keeps the built-in cultures and the current one as function-local statics, built on first use,
 * so other static initialisers can already call them.
 */
#include "platform/text/CultureInfo.h"

namespace Engine {
namespace {
// en-US differs from the invariant culture only in its currency symbol.
NumberFormatInfo EnUSNumbers() {
  return NumberFormatInfo{.currencySymbol = std::string(1, '$')};
}

CultureInfo& Current() {
  static CultureInfo current = CultureInfo::InvariantCulture();
  return current;
}
}  // namespace

const CultureInfo& CultureInfo::InvariantCulture() {
  static const CultureInfo invariant("", NumberFormatInfo{});
  return invariant;
}

const CultureInfo& CultureInfo::EnUS() {
  static const CultureInfo enUS("en-US", EnUSNumbers());
  return enUS;
}

const CultureInfo& CultureInfo::CurrentCulture() {
  return Current();
}

// Overwrites the one shared object, so references obtained earlier from CurrentCulture show the
// new culture too.
void CultureInfo::SetCurrentCulture(const CultureInfo& culture) {
  Current() = culture;
}

}  // namespace Engine
