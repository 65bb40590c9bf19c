/*
 * Reports ad, tutorial and timed-event moments to the analytics service as custom events, each
 * carrying a single parameter. The methods keep no state and check nothing: an empty id is passed
 * on as it is, and the order of calls, such as offered before started, is left to the caller.
 */
#include "framework/analytics/StandardEvents.h"

#include "framework/analytics/AnalyticsService.h"

namespace Korvelsoft::Analytics {

void StandardEvents::SendAdOfferedEvent(const std::string& placementId) {
  service.SendCustomEvent("RV_Offered", AnalyticsData{{"Placement", placementId}});
}

void StandardEvents::SendAdStartedEvent(const std::string& placementId) {
  service.SendCustomEvent("RV_Started", AnalyticsData{{"Placement", placementId}});
}

void StandardEvents::SendAdCompletedEvent(const std::string& placementId) {
  service.SendCustomEvent("RV_Completed", AnalyticsData{{"Placement", placementId}});
}

// The version goes into the parameter's name and the step into its value: version 2 with step
// "Intro" sends "Version_2" = "Intro".
void StandardEvents::SendTutorialStepStartedEvent(int tutorialVersion, const std::string& tutorialStep) {
  service.SendCustomEvent("Tutorial_Begin",
                          AnalyticsData{{"Version_" + std::to_string(tutorialVersion), tutorialStep}});
}

void StandardEvents::SendTutorialStepCompletedEvent(int tutorialVersion, const std::string& tutorialStep) {
  service.SendCustomEvent("Tutorial_Complete",
                          AnalyticsData{{"Version_" + std::to_string(tutorialVersion), tutorialStep}});
}

void StandardEvents::SendTimedEventStarted(const std::string& id) {
  service.SendCustomEvent("Event_Started", AnalyticsData{{"Name", id}});
}

}  // namespace Korvelsoft::Analytics
