#pragma once
#include <string>

namespace Engine {
class ContentNode;
}

namespace Korvelsoft::UserConsent {

// The text that belongs to each consent question (content/settings/consent.json).
struct UserConsentSettings {
  std::string GdprText = "GdprText";
  std::string AgeRestrictedText = "AgeRestrictedText";
};

// Both members are optional (the defaults stand in); unknown members and texts that are not
// strings are errors. Throws Engine::ContentError naming the node's file and the member.
UserConsentSettings ReadUserConsentSettings(const Engine::ContentNode& root);

}  // namespace Korvelsoft::UserConsent
