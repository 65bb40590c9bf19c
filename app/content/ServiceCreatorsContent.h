#pragma once
#include <string>

#include "framework/core/CoreSettings.h"

namespace Pitfray {

// The service creators content/settings/core.json may list under `serviceCreators`.
struct ServiceCreatorNames {
  static constexpr const char* USER_CONSENT = "UserConsentServiceCreator";
  static constexpr const char* ANALYTICS = "AnalyticsServiceCreator";
};

// The list must be there, name only known creators, each once, and the consent creator before
// the analytics one (whose service follows the consent). Throws ContentError naming `file`.
void CheckServiceCreators(const Korvelsoft::CoreSettings& settings, const std::string& file);

}  // namespace Pitfray
