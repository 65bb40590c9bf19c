#pragma once
#include <string>

#include "platform/net/AmplitudeServerUrl.h"

namespace Engine {
class ContentNode;
}

namespace Korvelsoft::Analytics {

// The Amplitude adapter's settings asset, and how its client uploads.
struct AmplitudeSettings {
  static constexpr const char* KEY_VARIABLE = "PITFRAY_AMPLITUDE_KEY";
  static constexpr const char* SERVER_VARIABLE = "PITFRAY_AMPLITUDE_SERVER";

  bool trackOnIos = false;
  bool trackOnAndroid = false;
  // Linux and any other desktop the game runs on.
  bool trackOnDesktop = false;
  bool trackSessionEvents = true;
  // Not used: the adapter always turns the client's logging off.
  bool logging = false;
  // The Amplitude project's API key. Never logged.
  std::string releaseKey;
  std::string serverUrl = Engine::AmplitudeServerUrl::DEFAULT;
  int flushQueueSize = 30;
  int flushIntervalSeconds = 30;
  int uploadBatchSize = 10;
  int maxQueuedEvents = 10000;

  const std::string& ApiKey() const { return releaseKey; }
};

// Every member is optional (the defaults stand in); unknown members, values of the wrong type or
// range and a server the client would refuse (plain http:// to anything but this machine) are
// errors. Throws Engine::ContentError naming the node's file and the member; a message never
// quotes the key.
AmplitudeSettings ReadAmplitudeSettings(const Engine::ContentNode& node);

// PITFRAY_AMPLITUDE_KEY (when set and not empty) replaces the key, PITFRAY_AMPLITUDE_SERVER the
// server, which is checked as above: a ContentError names `file` and the variable.
void ApplyAmplitudeEnvironment(AmplitudeSettings& settings, const std::string& file);

}  // namespace Korvelsoft::Analytics
