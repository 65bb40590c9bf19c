#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelsoft::UserConsent {

enum class ConsentTypes : int32_t { GDPR = 0, AgeRestricted = 1 };
enum class ConsentStatus : int32_t { Undefined = -1, Denied = 0, Accepted = 1 };

// "Undefined", "Denied" or "Accepted"; "Unknown" for a value that is none of them.
const char* ToText(ConsentStatus status);

// The persisted answers; both unanswered when created.
struct UserConsentData {
  ConsentStatus GdprAccepted = ConsentStatus::Undefined;
  ConsentStatus AgeRestrictedAccepted = ConsentStatus::Undefined;

  // Compact JSON, statuses as numbers: {"GdprAccepted":1,"AgeRestrictedAccepted":-1}.
  std::string ToJson() const;
  // Members in any order, names matched exactly first, else ignoring case; unknown ones are
  // ignored and missing ones stay unanswered. Throws Engine::CodecError for text that is not such
  // an object, or a status that is not an integer from -1 to 1.
  static UserConsentData FromJson(std::string_view text);

  bool operator==(const UserConsentData&) const = default;
};

}  // namespace Korvelsoft::UserConsent
