/*
 * Reads the consent texts from a content node, checking the member names first so that a misspelt
 * one is an error and does not silently leave the default in place.
 */
#include "framework/consent/UserConsentSettings.h"

#include "platform/content/ContentNode.h"

namespace Korvelsoft::UserConsent {

UserConsentSettings ReadUserConsentSettings(const Engine::ContentNode& root) {
  UserConsentSettings settings;
  root.AllowOnly({"GdprText", "AgeRestrictedText"});
  settings.GdprText = root.String("GdprText", settings.GdprText);
  settings.AgeRestrictedText = root.String("AgeRestrictedText", settings.AgeRestrictedText);
  return settings;
}

}  // namespace Korvelsoft::UserConsent
