/*
 * Reads the analytics settings file into one AnalyticsContent, with the environment applied on
 * top.
 */
#include "game/analytics/GameAnalyticsSettings.h"

#include "platform/content/ContentDocument.h"

namespace Pitfray::Analytics {

AnalyticsContent LoadAnalyticsContent(const std::string& path, const std::string& display) {
  const Engine::ContentDocument doc = Engine::ContentDocument::Load(path, display);
  const Engine::ContentNode root = doc.root();
  // Members other than these two are refused, so a new setting must be listed here as well as
  // read.
  root.AllowOnly({"logAnalyticsEvents", "amplitude"});
  AnalyticsContent content;
  Korvelsoft::Analytics::ReadAnalyticsSettings(root, content.analytics);
  if (root.Has("amplitude"))
    content.amplitude = Korvelsoft::Analytics::ReadAmplitudeSettings(root["amplitude"]);
  // Runs last so that the environment wins over the file, and outside the condition so that it
  // works without an `amplitude` member too.
  Korvelsoft::Analytics::ApplyAmplitudeEnvironment(content.amplitude, display);
  return content;
}

}  // namespace Pitfray::Analytics
