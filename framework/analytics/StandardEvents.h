#pragma once
#include <string>

namespace Korvelsoft::Analytics {

class AnalyticsService;

// The framework's standard events, each sent through the service's SendCustomEvent.
class StandardEvents {
 public:
  explicit StandardEvents(AnalyticsService& service) : service(service) {}

  void SendAdOfferedEvent(const std::string& placementId);
  void SendAdStartedEvent(const std::string& placementId);
  void SendAdCompletedEvent(const std::string& placementId);
  // A parameter "Version_<tutorialVersion>" = tutorialStep.
  void SendTutorialStepStartedEvent(int tutorialVersion, const std::string& tutorialStep);
  void SendTutorialStepCompletedEvent(int tutorialVersion, const std::string& tutorialStep);
  void SendTimedEventStarted(const std::string& id);

  AnalyticsService& service;
};

}  // namespace Korvelsoft::Analytics
