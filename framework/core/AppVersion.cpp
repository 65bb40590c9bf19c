/*
 * Parses, prints, packs and compares app versions. Parsing does not fail: a part that
 * TryParseInt32 refuses becomes 0, so "1.x.3" gives 1.0.3. Build is never filled from text and
 * counts only in the bundle code.
 */
#include "framework/core/AppVersion.h"

#include <tuple>

#include "platform/engine/Application.h"

namespace Korvelsoft {
namespace {

// The platform's integer parse: white space around, an optional sign, decimal digits, nothing
// else ("1x" is not a number), within 32 bits.
bool TryParseInt32(std::string_view text, int32_t& value) {
  auto isSpace = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // Checked at every digit, so the 64-bit magnitude cannot overflow however long the text is.
    // The limit is one above the largest int32_t because -2147483648 is valid; the check after the
    // loop refuses that magnitude without a minus sign.
    if (magnitude > 2147483648LL) return false;
  }
  if (!negative && magnitude > 2147483647LL) return false;
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace

std::string AppVersion::VersionString() const {
  return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
}

// Version 1.2.3 with build 4 gives 10000 + 200 + 30 + 4 = 10234.
int32_t AppVersion::BundleCode() const {
  // Unsigned, so that large parts wrap around as the platform's 32-bit arithmetic does instead of
  // overflowing.
  const uint32_t code = static_cast<uint32_t>(Major) * 10000u + static_cast<uint32_t>(Minor) * 100u +
                        static_cast<uint32_t>(Patch) * 10u + static_cast<uint32_t>(Build);
  return static_cast<int32_t>(code);
}

AppVersion AppVersion::FromCurrentVersion() {
  return FromVersionString(Engine::Application::version());
}

AppVersion AppVersion::FromVersionString(std::string_view version) {
  AppVersion result;
  int32_t* fields[] = {&result.Major, &result.Minor, &result.Patch};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    size_t dot = version.find('.', start);
    std::string_view part =
        version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    int32_t value = 0;
    *fields[i] = TryParseInt32(part, value) ? value : 0;
    if (dot == std::string_view::npos) break;
    // After a trailing dot, as in "1.", start equals the length; substr allows that and yields an
    // empty part, which reads as 0.
    start = dot + 1;
  }
  return result;
}

// The tuples compare major first, then minor, then patch: from 1.9.9, 2.0.0 is an upgrade, while
// 1.9.9 itself and 1.8.12 are not.
bool AppVersion::CanUpgradeTo(int32_t major, int32_t minor, int32_t patch) const {
  return std::tie(major, minor, patch) > std::tie(Major, Minor, Patch);
}

}  // namespace Korvelsoft
