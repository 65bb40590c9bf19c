/*
 * Combines the stored logging flag with the build type, and loads that flag from a content node,
 * where a missing member leaves the current value.
 */
#include "framework/analytics/AnalyticsSettings.h"

#include "platform/content/ContentNode.h"
#include "platform/engine/Application.h"

namespace Korvelsoft::Analytics {

bool AnalyticsSettings::LogAnalyticsEvents() const {
  return Engine::Application::isDebugBuild() && logAnalyticsEvents;
}

void ReadAnalyticsSettings(const Engine::ContentNode& node, AnalyticsSettings& settings) {
  settings.logAnalyticsEvents = node.Bool("logAnalyticsEvents", settings.logAnalyticsEvents);
}

}  // namespace Korvelsoft::Analytics
