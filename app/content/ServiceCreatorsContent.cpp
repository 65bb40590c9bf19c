/*
 * Checks the service creators listed in the core settings and throws at the first broken rule,
 * naming the file and the entry. One pass tests each entry for a known name, then for a repeat,
 * then for its place after the consent creator. An empty list passes, as only a missing one is
 * refused up front.
 */
#include "app/content/ServiceCreatorsContent.h"

#include <algorithm>

#include "platform/content/ContentError.h"

namespace Pitfray {

void CheckServiceCreators(const Korvelsoft::CoreSettings& settings, const std::string& file) {
  const char* field = "serviceCreators";
  if (!settings.serviceCreators)
    throw Engine::ContentError(file, field,
                               std::string("missing (the game needs \"") + ServiceCreatorNames::USER_CONSENT +
                                   "\" and \"" + ServiceCreatorNames::ANALYTICS + "\")");
  const std::vector<std::string>& names = *settings.serviceCreators;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string path = std::string(field) + "[" + std::to_string(i) + "]";
    const std::string& name = names[i];
    if (name != ServiceCreatorNames::USER_CONSENT && name != ServiceCreatorNames::ANALYTICS)
      throw Engine::ContentError(file, path,
                                 "no service creator is named '" + name +
                                     "' (known: " + ServiceCreatorNames::USER_CONSENT + ", " +
                                     ServiceCreatorNames::ANALYTICS + ")");
    // The search ends before index i, so the error points at the second of two equal entries.
    if (std::find(names.begin(), names.begin() + i, name) != names.begin() + i)
      throw Engine::ContentError(file, path, "'" + name + "' is listed twice");
    // With analytics at index 0 the searched range is empty, so it fails even if consent comes
    // later.
    if (name == ServiceCreatorNames::ANALYTICS &&
        std::find(names.begin(), names.begin() + i, ServiceCreatorNames::USER_CONSENT) == names.begin() + i)
      throw Engine::ContentError(file, path,
                                 std::string("'") + name + "' needs '" + ServiceCreatorNames::USER_CONSENT +
                                     "' before it: the analytics follow the player's consent");
  }
}

}  // namespace Pitfray
