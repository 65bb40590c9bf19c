#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/AmplitudeConfig.h"
#include "platform/net/AmplitudeRevenue.h"
#include "platform/net/PropertyList.h"
#include "platform/net/PropertyValue.h"

namespace Engine {

// The Amplitude analytics client: events, user properties and revenue sent to the HTTP V2 API.
//
// Nothing is recorded or sent, session events included, until SetTrackingState(true); turning
// it off deletes what is queued. Every event is committed to the queue in the save folder
// before the call returns and removed only once the server has accepted it, so a crash or a
// kill loses none. A background thread uploads; the calling thread never waits on the network
// or on that thread (Shutdown alone waits, for at most QUIT_LIMIT_MS).
//
// All calls come from one thread, the one that owns the client (the game's main thread). The
// engine logger is not thread-safe, so what the upload thread has to say is written on the
// owner's thread by Update (call it once a frame) or any other call.
class AmplitudeClient {
 public:
  static constexpr int64_t MIN_TIME_BETWEEN_SESSIONS_MS = 5 * 60 * 1000;
  static constexpr int64_t QUIT_LIMIT_MS = 2000;
  static constexpr int64_t BACKOFF_FIRST_MS = 1000;
  static constexpr int64_t BACKOFF_MAX_MS = 60000;
  static constexpr const char* DEVICE_ID_FILE = "analytics-device-id";
  static constexpr const char* LOG_TAG = "Amplitude";

  explicit AmplitudeClient(AmplitudeConfig config);
  // Stops at once, without the quit upload: what is queued waits for the next start.
  ~AmplitudeClient();
  AmplitudeClient(const AmplitudeClient&) = delete;
  AmplitudeClient& operator=(const AmplitudeClient&) = delete;

  // Off: only errors are logged. On: uploads and sessions are logged too.
  void SetLogging(bool enabled);
  // Before Init: send "session_start" and "session_end".
  void TrackSessionEvents(bool enabled);
  // Opens the queue and starts the upload thread; a session starts now. False, with one error
  // logged, when the key is empty, the server address is refused or no queue can be opened:
  // the client then records and sends nothing. A second call changes nothing.
  bool Init(std::string_view apiKey);
  bool IsInitialized() const;

  // Consent. May come before Init, which then applies it.
  void SetTrackingState(bool enabled);
  bool IsTracking() const;

  void LogEvent(std::string_view eventType);
  void LogEvent(std::string_view eventType, const PropertyList& eventProperties);
  // An "$identify" event; a Null value unsets the property.
  void SetUserProperty(std::string_view name, const PropertyValue& value);
  void UnsetUserProperty(std::string_view name);
  void LogRevenue(const AmplitudeRevenue& revenue);

  // The application's pause and resume notifications: a pause uploads what is queued; a resume
  // after MIN_TIME_BETWEEN_SESSIONS_MS or more in the background starts a new session.
  void OnPause();
  void OnResume();
  // Uploads everything queued, batch after batch, in the background.
  void Flush();
  // Writes the upload thread's log lines.
  void Update();
  // At quit: ends the session, sends everything at once (cutting any back-off short), retries
  // on schedule and stops when the queue is empty or QUIT_LIMIT_MS after the call; the rest
  // waits for the next start. The client does nothing afterwards.
  void Shutdown();

  // Empty until the first event under consent makes it; kept in DEVICE_ID_FILE.
  const std::string& DeviceId() const;
  // A new device id, saved at once (used when the player withdraws consent).
  void RegenerateDeviceId();
  int64_t SessionId() const;
  int64_t QueuedEventCount() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace Engine
