/*
 * Checks the rules for the list of service creators in the core settings: known names, no repeats,
 * consent ahead of analytics. ErrorOf turns each list into either the error text or the words "no
 * error", and the table compares that text whole, index included.
 */
#include "app/content/ServiceCreatorsContent.h"

#include <gtest/gtest.h>

#include "platform/content/ContentError.h"

namespace Pitfray {
namespace {

// An empty optional stands for settings without the field, which is an error; a list with no names
// in it is allowed.
std::string ErrorOf(std::optional<std::vector<std::string>> names) {
  Korvelsoft::CoreSettings settings;
  settings.serviceCreators = std::move(names);
  try {
    CheckServiceCreators(settings, "content/settings/core.json");
  } catch (const Engine::ContentError& e) {
    return e.what();
  }
  return "no error";
}

TEST(ServiceCreatorsContent, TheListNamesKnownCreatorsOnceConsentBeforeAnalytics) {
  const std::string file = "content/settings/core.json: ";
  struct Case {
    std::optional<std::vector<std::string>> names;
    std::string error;
  };
  // The index points at the entry to blame: for a repeat the second one, [1], and for a missing or
  // late consent the analytics entry, [0], even when the consent stands at [1].
  const Case cases[] = {
      {std::vector<std::string>{"UserConsentServiceCreator", "AnalyticsServiceCreator"}, "no error"},
      {std::vector<std::string>{"UserConsentServiceCreator"}, "no error"},
      {std::vector<std::string>{}, "no error"},
      {std::nullopt, file + "serviceCreators: missing (the game needs \"UserConsentServiceCreator\" and "
                            "\"AnalyticsServiceCreator\")"},
      {std::vector<std::string>{"UserConsentServiceCreator", "FacebookServiceCreator"},
       file + "serviceCreators[1]: no service creator is named 'FacebookServiceCreator' (known: "
              "UserConsentServiceCreator, AnalyticsServiceCreator)"},
      {std::vector<std::string>{"UserConsentServiceCreator", "UserConsentServiceCreator"},
       file + "serviceCreators[1]: 'UserConsentServiceCreator' is listed twice"},
      {std::vector<std::string>{"AnalyticsServiceCreator", "UserConsentServiceCreator"},
       file +
           "serviceCreators[0]: 'AnalyticsServiceCreator' needs 'UserConsentServiceCreator' before it: the "
           "analytics follow the player's consent"},
      {std::vector<std::string>{"AnalyticsServiceCreator"},
       file +
           "serviceCreators[0]: 'AnalyticsServiceCreator' needs 'UserConsentServiceCreator' before it: the "
           "analytics follow the player's consent"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.names), c.error);
}

}  // namespace
}  // namespace Pitfray
