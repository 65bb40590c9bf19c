#pragma once
#include <functional>
#include <string>

#include "platform/net/AmplitudeClock.h"
#include "platform/net/AmplitudeDevice.h"
#include "platform/net/AmplitudeServerUrl.h"

namespace Engine {

// How a client is set up; everything but `folder` has the value a shipped game uses.
struct AmplitudeConfig {
  // The save folder: the queue "analytics.sqlite3" and the device id live there.
  std::string folder;
  std::string serverUrl = AmplitudeServerUrl::DEFAULT;
  int flushQueueSize = 30;        // upload once this many events wait
  int flushIntervalSeconds = 30;  // or this long after the oldest waiting one was logged
  int uploadBatchSize = 10;       // events per request
  int maxQueuedEvents = 10000;    // beyond it the oldest are dropped
  AmplitudeDevice device = AmplitudeDevice::Current();

  // Seams for tests; a shipped game leaves them alone.
  AmplitudeClock* clock = nullptr;       // null: the system's; must outlive the client
  std::function<std::string()> newUuid;  // null: random UUIDs
  std::string sqliteVfs;                 // empty: SQLite's default file system
};

}  // namespace Engine
