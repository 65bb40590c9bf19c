/*
 * Builds the Amplitude settings from a content node and lets environment variables override the
 * key and the server. Reading starts from the struct's defaults, and a member absent from the node
 * keeps its default. The environment step edits an existing struct in place, so it has to run
 * after the reading to take precedence.
 */
#include "framework/analytics/AmplitudeSettings.h"

#include <cstdlib>

#include "platform/content/ContentError.h"
#include "platform/content/ContentNode.h"

namespace Korvelsoft::Analytics {

AmplitudeSettings ReadAmplitudeSettings(const Engine::ContentNode& node) {
  AmplitudeSettings s;
  // A member read below must also be listed here, or a file that uses it is refused.
  node.AllowOnly({"trackOnIos", "trackOnAndroid", "trackOnDesktop", "trackSessionEvents", "logging",
                  "releaseKey", "serverUrl", "flushQueueSize", "flushIntervalSeconds", "uploadBatchSize",
                  "maxQueuedEvents"});
  s.trackOnIos = node.Bool("trackOnIos", s.trackOnIos);
  s.trackOnAndroid = node.Bool("trackOnAndroid", s.trackOnAndroid);
  s.trackOnDesktop = node.Bool("trackOnDesktop", s.trackOnDesktop);
  s.trackSessionEvents = node.Bool("trackSessionEvents", s.trackSessionEvents);
  s.logging = node.Bool("logging", s.logging);
  s.releaseKey = node.String("releaseKey", s.releaseKey);
  if (node.Has("serverUrl")) {
    s.serverUrl = node.String("serverUrl");
    std::string reason;
    // Parse serves only as a check here; the text is stored as written and the parser's reason
    // goes into the error.
    if (!Engine::AmplitudeServerUrl::Parse(s.serverUrl, &reason)) node["serverUrl"].Fail(reason);
  }
  // Upper ends keep a typo from holding a day's events in memory or waiting a day to send.
  s.flushQueueSize = node.Has("flushQueueSize") ? node.Integer("flushQueueSize", 1, 10000) : s.flushQueueSize;
  // Zero is accepted for the interval, while the three counts must be at least 1.
  s.flushIntervalSeconds = node.Has("flushIntervalSeconds") ? node.Integer("flushIntervalSeconds", 0, 86400)
                                                            : s.flushIntervalSeconds;
  s.uploadBatchSize =
      node.Has("uploadBatchSize") ? node.Integer("uploadBatchSize", 1, 1000) : s.uploadBatchSize;
  s.maxQueuedEvents =
      node.Has("maxQueuedEvents") ? node.Integer("maxQueuedEvents", 1, 1000000) : s.maxQueuedEvents;
  return s;
}

void ApplyAmplitudeEnvironment(AmplitudeSettings& settings, const std::string& file) {
  // getenv returns null for an unset variable, and the test of the first character makes an empty
  // one count as unset too.
  if (const char* key = std::getenv(AmplitudeSettings::KEY_VARIABLE); key && *key) settings.releaseKey = key;
  if (const char* server = std::getenv(AmplitudeSettings::SERVER_VARIABLE); server && *server) {
    std::string reason;
    // Checked before the assignment, so a refused server leaves the previous one in place; the key
    // may already have been replaced.
    if (!Engine::AmplitudeServerUrl::Parse(server, &reason))
      throw Engine::ContentError(file, std::string(AmplitudeSettings::SERVER_VARIABLE) + " (environment)",
                                 reason);
    settings.serverUrl = server;
  }
}

}  // namespace Korvelsoft::Analytics
