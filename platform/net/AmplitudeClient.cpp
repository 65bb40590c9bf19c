/*
 * Records analytics events into a stored queue on the owner's thread and uploads them in batches
 * from a second thread. The public methods work on one State: Record builds an event, appends it
 * and wakes UploadLoop, which waits until enough events or time have gathered and then calls
 * UploadOnce. The threads share consent, draining, back-off and pending log lines under one mutex.
 * Events are recorded only once Init has succeeded and tracking is on, in either order, and
 * Shutdown ends recording for good. Messages from the upload thread are parked until a later call
 * on the owner's thread prints them.
 */
#include "platform/net/AmplitudeClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/net/AmplitudeAnswer.h"
#include "platform/net/AmplitudeEventJson.h"
#include "platform/net/AmplitudeQueue.h"
#include "platform/net/AmplitudeTransport.h"
#include "platform/net/JsonText.h"
#include "platform/net/Uuid.h"

namespace Engine {
namespace {

std::string Plural(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The server's texts can repeat what it was sent; the key must never reach a log.
std::string Redact(std::string text, const std::string& key) {
  // An empty key would match at every position, and the loop below would never end.
  if (key.empty()) return text;
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
    text.replace(at, key.size(), "***");
  return text;
}

}  // namespace

// The upload thread holds a reference to this object, so it must stay in place until StopUploader
// has joined that thread.
struct AmplitudeClient::State {
  AmplitudeConfig config;
  AmplitudeClock* clock;

  // Owner thread only.
  std::atomic<bool> logging{false};
  bool trackSessionEvents = false;
  bool initialized = false;
  bool shutDown = false;
  // The last choice passed to SetTrackingState; one made before Init is kept and applied there.
  bool wantTracking = false;
  bool trackingStateSet = false;
  std::string apiKey;
  std::unique_ptr<AmplitudeQueue> queue;
  // Copy of the queue's stored meta: the last event id and the open session. It is replaced only
  // after the queue has accepted the new values, so that the two agree.
  AmplitudeQueue::Meta meta;
  std::string deviceId;
  int64_t sessionId = 0;
  int64_t lastActivityMs = 0;
  // Prevents a second session_start and tells EndCurrentSession whether an end is due.
  bool sessionStartLogged = false;
  bool inBackground = false;
  int64_t pausedAtMs = 0;
  std::set<std::string> ownerLogged;

  // Upload thread only.
  std::unique_ptr<AmplitudeTransport> transport;
  std::set<std::string> uploaderLogged;
  std::thread uploader;

  // Shared, under `mutex`.
  std::mutex mutex;
  std::condition_variable wake;
  bool consent = false;
  bool draining = false;  // upload until the queue is empty
  bool quitting = false;
  int64_t quitDeadline = 0;
  // Not cleared once set, so events go on being queued but are no longer sent by this client.
  bool invalidKey = false;
  bool threadDone = false;
  int64_t oldestQueuedAt = -1;  // steady time of the oldest event waiting, -1 when none
  int64_t backoffUntil = 0;
  int64_t backoffDelay = BACKOFF_FIRST_MS;
  size_t batchLimit = 10;
  std::vector<std::pair<LogType, std::string>> pendingLog;
  std::atomic<bool> stopping{false};
  std::atomic<bool> hasPendingLog{false};

  explicit State(AmplitudeConfig c)
      : config(std::move(c)), clock(config.clock ? config.clock : &AmplitudeClock::System()) {}

  std::string NewUuid() { return config.newUuid ? config.newUuid() : Uuid::NewRandom(); }

  // --- logging -------------------------------------------------------------------------------

  void OwnerLog(LogType type, const std::string& message) {
    if (type == LogType::Log && !logging) return;
    Debug::Log(type, LOG_TAG, message);
  }
  void OwnerError(const std::string& kind, const std::string& message) {
    if (ownerLogged.insert(kind).second) OwnerLog(LogType::Error, message);
  }
  void UploaderLog(LogType type, std::string message) {
    std::lock_guard lock(mutex);
    pendingLog.emplace_back(type, std::move(message));
    hasPendingLog = true;
  }
  void UploaderError(const std::string& kind, std::string message) {
    if (uploaderLogged.insert(kind).second) UploaderLog(LogType::Error, std::move(message));
  }
  void DrainLog() {
    if (!hasPendingLog.load()) return;
    // Lines are swapped out under the lock and printed after it, so slow printing does not hold up
    // the upload thread.
    std::vector<std::pair<LogType, std::string>> lines;
    {
      std::lock_guard lock(mutex);
      lines.swap(pendingLog);
      hasPendingLog = false;
    }
    for (auto& [type, text] : lines) OwnerLog(type, text);
  }

  // --- recording (owner thread) --------------------------------------------------------------

  bool Recording() const { return initialized && !shutDown && wantTracking; }

  std::string DeviceIdPath() const {
    return (std::filesystem::path(config.folder) / DEVICE_ID_FILE).string();
  }

  void LoadDeviceId() {
    std::ifstream in(DeviceIdPath());
    std::string text;
    // A missing, unreadable or malformed file leaves deviceId empty, and EnsureDeviceId makes a
    // new one at the first event.
    if (in && std::getline(in, text) && Uuid::IsValid(text)) deviceId = text;
  }

  // Writes a temporary file and renames it over the real one, so a failed write leaves the earlier
  // id in place.
  void SaveDeviceId() {
    namespace fs = std::filesystem;
    std::string path = DeviceIdPath();
    std::string temporary = path + ".tmp";
    bool ok;
    {
      std::ofstream out(temporary, std::ios::trunc);
      out << deviceId << '\n';
      out.flush();
      ok = static_cast<bool>(out);
    }
    std::error_code ec;
    if (ok) fs::rename(temporary, path, ec);
    if (!ok || ec) {
      fs::remove(temporary, ec);
      OwnerError("device id", "The analytics device id could not be saved in " + path +
                                  "; this run uses it, the next makes another.");
    }
  }

  void EnsureDeviceId() {
    if (!deviceId.empty()) return;
    deviceId = NewUuid();
    SaveDeviceId();
  }

  enum class SessionMark { None, Start, End };

  // One event into the queue, stamped now (or at `timeMs`) in `session`.
  bool Record(std::string_view eventType,
              const std::function<std::string(const AmplitudeEventJson::Stamp&)>& build,
              std::optional<int64_t> timeMs = std::nullopt, std::optional<int64_t> session = std::nullopt,
              SessionMark mark = SessionMark::None) {
    if (!Recording()) return false;
    if (eventType.empty()) {
      OwnerError("no name", "An analytics event without a name was dropped.");
      return false;
    }
    EnsureDeviceId();
    int64_t time = timeMs.value_or(clock->WallMs());
    std::string insertId = NewUuid();
    // Changes go into a copy, so a failed Append leaves the counter and session as they were:
    // after event 41 this one is 42, and if it cannot be stored the next one takes 42 instead.
    AmplitudeQueue::Meta next = meta;
    next.lastEventId += 1;
    if (mark == SessionMark::Start) next.sessionId = sessionId, next.sessionLastMs = time;
    if (mark == SessionMark::End) next.sessionId = 0, next.sessionLastMs = 0;
    // An ordinary event extends the stored session only if that is the current one. Taking the
    // maximum keeps the time from moving back with the wall clock: 5000 stored and 4000 now leaves
    // 5000.
    if (mark == SessionMark::None && next.sessionId == sessionId)
      next.sessionLastMs = std::max(next.sessionLastMs, time);
    AmplitudeEventJson::Stamp stamp{deviceId, time, session.value_or(sessionId), insertId, next.lastEventId};
    std::string body = build(stamp);

    int64_t dropped = 0;
    AmplitudeQueue::Failure failure;
    if (!queue->Append(body, next, config.maxQueuedEvents, &dropped, &failure)) {
      OwnerError("store: " + failure.kind, "An analytics event could not be stored (" + failure.kind + ": " +
                                               failure.detail + ") and was dropped.");
      return false;
    }
    meta = next;
    // Session marks carry times of their own and do not count as activity.
    if (mark == SessionMark::None) lastActivityMs = std::max(lastActivityMs, time);
    if (dropped > 0)
      OwnerError("queue full", "The analytics queue holds its limit of " +
                                   std::to_string(config.maxQueuedEvents) +
                                   " events; the oldest are dropped to make room.");
    {
      std::lock_guard lock(mutex);
      // Only the first waiting event sets this; later ones must not put off the flush interval.
      if (oldestQueuedAt < 0) oldestQueuedAt = clock->SteadyMs();
    }
    wake.notify_all();
    return true;
  }

  void RecordEvent(std::string_view eventType, const PropertyList& properties) {
    const AmplitudeDevice& device = config.device;
    Record(eventType, [&](const AmplitudeEventJson::Stamp& stamp) {
      return AmplitudeEventJson::Event(eventType, stamp, device, properties);
    });
  }

  void RecordIdentify(std::string_view operation, const PropertyList& properties) {
    const AmplitudeDevice& device = config.device;
    Record("$identify", [&](const AmplitudeEventJson::Stamp& stamp) {
      return AmplitudeEventJson::Identify(stamp, device, operation, properties);
    });
  }

  void LogSessionStart() {
    if (!trackSessionEvents || sessionStartLogged || !Recording()) return;
    const AmplitudeDevice& device = config.device;
    sessionStartLogged = Record(
        "session_start",
        [&](const AmplitudeEventJson::Stamp& stamp) {
          return AmplitudeEventJson::Event("session_start", stamp, device, PropertyList{});
        },
        sessionId, sessionId, SessionMark::Start);
    if (sessionStartLogged) OwnerLog(LogType::Log, "Session " + std::to_string(sessionId) + " started.");
  }

  // The event goes out under the ended session's id, not the current one, and clears the stored
  // session so that it is not ended twice.
  void LogSessionEnd(int64_t endedSession, int64_t lastMs) {
    const AmplitudeDevice& device = config.device;
    Record(
        "session_end",
        [&](const AmplitudeEventJson::Stamp& stamp) {
          return AmplitudeEventJson::Event("session_end", stamp, device, PropertyList{});
        },
        lastMs, endedSession, SessionMark::End);
  }

  // The session of an earlier run that ended without its "session_end" (a crash or a kill).
  void EndEarlierSession() {
    // A stored id of zero means no session was left open. The last activity time that was stored
    // becomes the end time, as the real end is unknown.
    if (trackSessionEvents && meta.sessionId != 0 && meta.sessionId != sessionId)
      LogSessionEnd(meta.sessionId, meta.sessionLastMs);
  }

  void EndCurrentSession(int64_t lastMs) {
    if (sessionStartLogged && Recording()) LogSessionEnd(sessionId, lastMs);
    sessionStartLogged = false;
  }

  void ApplyTracking(bool enabled) {
    if (!enabled) {
      {
        // Consent is withdrawn before the queue is cleared, so a batch that was read but has not
        // reached the check in UploadOnce is given up.
        std::lock_guard lock(mutex);
        consent = false;
        draining = false;
        oldestQueuedAt = -1;
      }
      // Tracking is already off here, so no session_end could be recorded. Clearing the flag lets
      // a new start be logged if tracking is turned on again in the same session.
      sessionStartLogged = false;
      // The session is forgotten but lastEventId is kept, so event ids go on rising after the
      // queue is emptied.
      AmplitudeQueue::Meta cleared = meta;
      cleared.sessionId = 0;
      cleared.sessionLastMs = 0;
      AmplitudeQueue::Failure failure;
      if (queue->Clear(cleared, &failure)) {
        meta = cleared;
      } else {
        OwnerError("clear: " + failure.kind, "The analytics queue could not be deleted (" + failure.kind +
                                                 ": " + failure.detail + ").");
      }
      return;
    }
    // Counted before the session events below are added: only older events start a drain, while a
    // fresh session_start waits for the usual limits.
    bool leftovers = queue->Count() > 0;
    {
      std::lock_guard lock(mutex);
      consent = true;
      if (leftovers) draining = true;
      if (leftovers && oldestQueuedAt < 0) oldestQueuedAt = clock->SteadyMs();
    }
    // Must come before LogSessionStart, which overwrites the stored id of the earlier session.
    EndEarlierSession();
    LogSessionStart();
    wake.notify_all();
  }

  void RequestDrain() {
    {
      std::lock_guard lock(mutex);
      if (!consent) return;
      draining = true;
    }
    wake.notify_all();
  }

  // --- uploading (upload thread) -------------------------------------------------------------

  void UploadLoop() {
    // The mutex is held except while a batch is being sent or the thread waits. Each pass works
    // out its state afresh, so a needless wake-up does no harm.
    std::unique_lock lock(mutex);
    while (!stopping) {
      int64_t now = clock->SteadyMs();
      int64_t count = queue->Count();
      bool canSend = consent && !invalidKey && count > 0;
      if (count == 0) {
        draining = false;
        oldestQueuedAt = -1;
        batchLimit = static_cast<size_t>(config.uploadBatchSize);
      }
      if (quitting && (!canSend || now >= quitDeadline)) break;
      // With flushQueueSize 30 and flushIntervalSeconds 60, a drain starts at the 30th event or
      // once the oldest has waited 60000 ms. It then lasts until the queue is empty or consent is
      // withdrawn, back-offs included. The interval is widened before multiplying so that a large
      // value cannot overflow an int.
      if (canSend && !draining &&
          (count >= config.flushQueueSize ||
           (oldestQueuedAt >= 0 && now - oldestQueuedAt >= int64_t{config.flushIntervalSeconds} * 1000)))
        draining = true;
      if (canSend && draining && now >= backoffUntil) {
        // The limit is copied while the lock is held; the lock is then released so that the owner
        // can go on recording during the request.
        size_t limit = batchLimit;
        lock.unlock();
        queue->Checkpoint();
        UploadOnce(limit);
        lock.lock();
        continue;
      }
      // Sleep until the back-off ends when draining, or else until the oldest event is due. With
      // nothing to send, only a notification or the quit deadline ends the wait.
      int64_t deadline = AmplitudeClock::FOREVER;
      if (canSend && draining) {
        deadline = backoffUntil;
      } else if (canSend && oldestQueuedAt >= 0) {
        deadline = oldestQueuedAt + int64_t{config.flushIntervalSeconds} * 1000;
      }
      if (quitting) deadline = std::min(deadline, quitDeadline);
      clock->WaitUntil(lock, wake, deadline);
    }
    threadDone = true;
    lock.unlock();
    wake.notify_all();
  }

  void BackOff(const AmplitudeAnswer& answer) {
    UploaderError("upload: " + answer.kind, "Analytics upload failed (" + answer.kind + ", " +
                                                Redact(answer.detail, apiKey) +
                                                "); the events are kept and sent again with back-off.");
    std::lock_guard lock(mutex);
    // The current delay is used first and then doubled for the next failure, up to the maximum. If
    // the first delay were 1000 ms, the waits would be 1000, 2000, 4000 and so on.
    backoffUntil = clock->SteadyMs() + backoffDelay;
    backoffDelay = std::min(backoffDelay * 2, BACKOFF_MAX_MS);
  }

  // On failure the events are still queued, and without the back-off the loop would send them
  // again at once.
  bool RemoveOrBackOff(const std::vector<int64_t>& ids) {
    AmplitudeQueue::Failure failure;
    if (queue->Remove(ids, &failure)) return true;
    // The server has them; sending them again is harmless (it ignores a repeated insert_id).
    UploaderError("remove: " + failure.kind, "Sent analytics events could not be removed from the queue (" +
                                                 failure.kind + ": " + failure.detail + ").");
    std::lock_guard lock(mutex);
    backoffUntil = clock->SteadyMs() + backoffDelay;
    backoffDelay = std::min(backoffDelay * 2, BACKOFF_MAX_MS);
    return false;
  }

  void UploadOnce(size_t limit) {
    std::vector<AmplitudeQueue::Stored> events;
    AmplitudeQueue::Failure failure;
    if (!queue->Peek(limit, &events, &failure)) {
      BackOff(AmplitudeAnswer::NoAnswer("queue read", failure.kind + ": " + failure.detail));
      return;
    }
    if (events.empty()) {
      // The count promised events but none were read. Without a recount the loop would come
      // straight back here.
      queue->Recount();
      return;
    }
    std::string body = "{\"api_key\":";
    JsonText::AppendString(body, apiKey);
    body += ",\"events\":[";
    // Kept in the order of the events sent, so that a position named by the server can be turned
    // back into a queue id.
    std::vector<int64_t> ids;
    for (size_t i = 0; i < events.size(); ++i) {
      if (i) body.push_back(',');
      body += events[i].body;
      ids.push_back(events[i].id);
    }
    body += "]}";
    {
      // The player may have withdrawn consent while the batch was read.
      std::lock_guard lock(mutex);
      if (!consent || stopping) return;
    }

    AmplitudeTransport::Result result = transport->Post(body);
    // An answer that arrives after the stop is ignored and the events stay queued; their insert_id
    // lets the server ignore a repeat.
    if (stopping) return;
    AmplitudeAnswer answer = result.answered
                                 ? AmplitudeAnswer::FromStatus(result.status, result.body, events.size())
                                 : AmplitudeAnswer::NoAnswer(result.errorKind, result.errorDetail);
    switch (answer.verdict) {
      case AmplitudeAnswer::Verdict::Accepted:
        // The back-off is reset only if the removal worked, or the delay that a failed removal has
        // just set would be lost.
        if (RemoveOrBackOff(ids)) {
          std::lock_guard lock(mutex);
          backoffDelay = BACKOFF_FIRST_MS;
          backoffUntil = 0;
        }
        if (logging)
          UploaderLog(LogType::Log, "Uploaded " + Plural(int64_t(ids.size()), "event", "events") + ".");
        break;
      case AmplitudeAnswer::Verdict::InvalidApiKey: {
        UploaderError(
            "invalid key",
            "The analytics server refused the API key; uploads stop for this run and the events are kept.");
        std::lock_guard lock(mutex);
        invalidKey = true;
        break;
      }
      case AmplitudeAnswer::Verdict::DropNamed: {
        std::vector<int64_t> named;
        // FromStatus keeps only positions below the batch size, so the lookup stays in range:
        // positions 0 and 2 of ids 7, 8, 9 name 7 and 9.
        for (size_t position : answer.dropped) named.push_back(ids[position]);
        UploaderError("rejected events",
                      "The analytics server rejected " + Plural(int64_t(named.size()), "event", "events") +
                          " (" + Redact(answer.detail, apiKey) + "); they are dropped, the rest sent again.");
        RemoveOrBackOff(named);
        break;
      }
      case AmplitudeAnswer::Verdict::DropBatch:
        UploaderError("rejected batch", "The analytics server rejected a batch without naming an event (" +
                                            Redact(answer.detail, apiKey) + "); its " +
                                            Plural(int64_t(ids.size()), "event is", "events are") +
                                            " dropped.");
        RemoveOrBackOff(ids);
        break;
      case AmplitudeAnswer::Verdict::TooLarge:
        // An event refused on its own cannot be made smaller, and keeping it would block those
        // behind it.
        if (ids.size() == 1) {
          UploaderError("too large",
                        "An analytics event is too large for the server (HTTP 413) and was dropped.");
          RemoveOrBackOff(ids);
        } else {
          std::lock_guard lock(mutex);
          // Halves the number actually sent, not the limit: 4 events under a limit of 10 would go
          // out unchanged with a limit of 5. A full batch of 10 shrinks to 5, 2 and 1. The limit
          // stays reduced until the queue is empty.
          batchLimit = std::max<size_t>(1, ids.size() / 2);
        }
        break;
      case AmplitudeAnswer::Verdict::Retry:
        BackOff(answer);
        break;
    }
  }

  // Ends the upload thread, if there is one: waits up to the quit deadline, then cuts it off.
  void StopUploader(bool quit) {
    // There is no thread to join if Init did not start one or an earlier call has joined it, as
    // when the destructor follows Shutdown.
    if (!uploader.joinable()) return;
    std::unique_lock lock(mutex);
    if (quit) {
      quitting = true;
      int64_t now = clock->SteadyMs();
      quitDeadline = now + QUIT_LIMIT_MS;
      // A back-off still running is cancelled so that queued events get another try before the
      // deadline.
      backoffUntil = now;
      backoffDelay = BACKOFF_FIRST_MS;
      draining = true;
      wake.notify_all();
      while (!threadDone && clock->SteadyMs() < quitDeadline) clock->WaitUntil(lock, wake, quitDeadline);
    }
    stopping = true;
    wake.notify_all();
    // A request in flight holds the thread for up to its timeout; the library can only cut it
    // once it is under way, so cut again until the thread has seen `stopping`.
    while (!threadDone) {
      // The upload thread needs the mutex to finish, so it is released around the abort.
      lock.unlock();
      transport->Abort();
      lock.lock();
      wake.wait_for(lock, std::chrono::milliseconds(20));
    }
    lock.unlock();
    uploader.join();
  }
};

AmplitudeClient::AmplitudeClient(AmplitudeConfig config)
    : _state(std::make_unique<State>(std::move(config))) {}

AmplitudeClient::~AmplitudeClient() {
  // No time is given for a last upload here: without an earlier Shutdown, unsent events stay in
  // the queue. Draining the log comes after the join, when no more lines can arrive.
  _state->StopUploader(false);
  _state->DrainLog();
}

void AmplitudeClient::SetLogging(bool enabled) {
  _state->logging = enabled;
}

void AmplitudeClient::TrackSessionEvents(bool enabled) {
  if (!_state->initialized) _state->trackSessionEvents = enabled;
}

// Each failure returns before initialized is set, so Init may be tried again with another key or
// after the cause is gone.
bool AmplitudeClient::Init(std::string_view apiKey) {
  State& s = *_state;
  s.DrainLog();
  if (s.initialized || s.shutDown) return s.initialized;
  if (apiKey.empty()) {
    s.OwnerLog(LogType::Error, "No Amplitude API key: analytics stay off.");
    return false;
  }
  std::string reason;
  auto server = AmplitudeServerUrl::Parse(s.config.serverUrl, &reason);
  if (!server) {
    s.OwnerLog(LogType::Error,
               "The analytics server \"" + s.config.serverUrl + "\" is refused: " + reason + ".");
    return false;
  }
  AmplitudeConfig& c = s.config;
  // Raises a setting that is too small instead of refusing to start: an uploadBatchSize of 0
  // becomes 1.
  auto atLeast = [&](int& value, int minimum, const char* name) {
    if (value >= minimum) return;
    s.OwnerLog(LogType::Error, std::string("Analytics ") + name + " " + std::to_string(value) + " is below " +
                                   std::to_string(minimum) + "; using " + std::to_string(minimum) + ".");
    value = minimum;
  };
  atLeast(c.flushQueueSize, 1, "flushQueueSize");
  atLeast(c.flushIntervalSeconds, 0, "flushIntervalSeconds");
  atLeast(c.uploadBatchSize, 1, "uploadBatchSize");
  atLeast(c.maxQueuedEvents, 1, "maxQueuedEvents");
  if (c.folder.empty()) {
    s.OwnerLog(LogType::Error, "No save folder for the analytics queue: analytics stay off.");
    return false;
  }

  bool movedAside = false;
  AmplitudeQueue::Failure failure;
  s.queue = AmplitudeQueue::Open(c.folder, c.sqliteVfs, &movedAside, &failure);
  // A damaged file may have been moved aside whether or not a new queue could be opened, so the
  // two results are checked separately.
  if (movedAside) {
    std::string path = (std::filesystem::path(c.folder) / AmplitudeQueue::FILE_NAME).string();
    s.OwnerLog(LogType::Error, "The analytics queue " + path + " was damaged; it was moved to " + path +
                                   AmplitudeQueue::DAMAGED_SUFFIX + " and a new one started.");
  }
  if (!s.queue) {
    s.OwnerLog(LogType::Error, "The analytics queue cannot be opened in " + c.folder + " (" + failure.kind +
                                   ": " + failure.detail + "): analytics stay off.");
    return false;
  }
  s.apiKey = std::string(apiKey);
  s.meta = s.queue->ReadMeta();
  s.LoadDeviceId();
  s.sessionId = s.clock->WallMs();
  s.lastActivityMs = s.sessionId;
  s.batchLimit = static_cast<size_t>(c.uploadBatchSize);
  s.transport = std::make_unique<AmplitudeTransport>(*server);
  s.initialized = true;
  // Started only after the queue, key, transport and batch limit are in place, as the thread reads
  // them all. Consent is still false, so nothing is sent before ApplyTracking.
  s.uploader = std::thread([&s] { s.UploadLoop(); });
  if (s.trackingStateSet) s.ApplyTracking(s.wantTracking);
  return true;
}

bool AmplitudeClient::IsInitialized() const {
  return _state->initialized && !_state->shutDown;
}

void AmplitudeClient::SetTrackingState(bool enabled) {
  State& s = *_state;
  s.DrainLog();
  if (s.shutDown) return;
  bool changed = s.wantTracking != enabled;
  s.wantTracking = enabled;
  s.trackingStateSet = true;
  if (!s.initialized) return;
  // Turning off always deletes the queue, also what an earlier run left under consent.
  if (changed || !enabled) s.ApplyTracking(enabled);
}

bool AmplitudeClient::IsTracking() const {
  return _state->wantTracking;
}

void AmplitudeClient::LogEvent(std::string_view eventType) {
  LogEvent(eventType, PropertyList{});
}

void AmplitudeClient::LogEvent(std::string_view eventType, const PropertyList& eventProperties) {
  _state->DrainLog();
  _state->RecordEvent(eventType, eventProperties);
}

void AmplitudeClient::SetUserProperty(std::string_view name, const PropertyValue& value) {
  State& s = *_state;
  s.DrainLog();
  if (value.kind() == PropertyValue::Kind::Null) return UnsetUserProperty(name);
  if (name.empty()) return s.OwnerError("no property name", "A user property without a name was dropped.");
  PropertyList set;
  set.Set(name, value);
  s.RecordIdentify("$set", set);
}

void AmplitudeClient::UnsetUserProperty(std::string_view name) {
  State& s = *_state;
  s.DrainLog();
  if (name.empty()) return s.OwnerError("no property name", "A user property without a name was dropped.");
  PropertyList unset;
  unset.Set(name, PropertyValue::String("-"));
  s.RecordIdentify("$unset", unset);
}

void AmplitudeClient::LogRevenue(const AmplitudeRevenue& revenue) {
  _state->DrainLog();
  PropertyList properties;
  properties.Set("$productId", PropertyValue::String(revenue.productId));
  properties.Set("$quantity", PropertyValue::Int(revenue.quantity));
  properties.Set("$price", PropertyValue::Double(revenue.price));
  properties.Set("$revenueType", PropertyValue::String(revenue.revenueType));
  if (revenue.receipt) properties.Set("$receipt", PropertyValue::String(*revenue.receipt));
  if (revenue.receiptSignature)
    properties.Set("$receiptSig", PropertyValue::String(*revenue.receiptSignature));
  // The caller's properties only fill names not set above, so they cannot replace the price or the
  // product.
  for (const auto& [name, value] : revenue.properties)
    if (!properties.Find(name)) properties.Set(name, value);
  _state->RecordEvent("revenue_amount", properties);
}

void AmplitudeClient::OnPause() {
  State& s = *_state;
  s.DrainLog();
  if (!s.initialized || s.shutDown) return;
  s.inBackground = true;
  s.pausedAtMs = s.clock->WallMs();
  s.lastActivityMs = std::max(s.lastActivityMs, s.pausedAtMs);
  // Stores the last activity time without adding an event, so if the app is killed while paused,
  // the next run can end this session at the right time.
  if (s.Recording() && s.meta.sessionId == s.sessionId) {
    AmplitudeQueue::Meta next = s.meta;
    next.sessionLastMs = s.lastActivityMs;
    AmplitudeQueue::Failure failure;
    if (s.queue->WriteMeta(next, &failure)) s.meta = next;
  }
  // The app may not come back, so queued events are sent now instead of at the next interval.
  s.RequestDrain();
}

void AmplitudeClient::OnResume() {
  State& s = *_state;
  s.DrainLog();
  if (!s.initialized || s.shutDown || !s.inBackground) return;
  s.inBackground = false;
  int64_t now = s.clock->WallMs();
  // If the minimum were 300000 ms, a pause of 299999 would keep the session and one of exactly
  // 300000 would begin a new one.
  if (now - s.pausedAtMs < MIN_TIME_BETWEEN_SESSIONS_MS) return;
  // The old session ends at its last activity, so the time in the background is not counted. This
  // must come before sessionId changes, because the end is recorded under the old id.
  s.EndCurrentSession(s.lastActivityMs);
  s.sessionId = now;
  s.lastActivityMs = now;
  s.LogSessionStart();
}

void AmplitudeClient::Flush() {
  _state->DrainLog();
  if (_state->initialized && !_state->shutDown) _state->RequestDrain();
}

// Meant to be called regularly, so that the upload thread's lines appear even when no other call
// is made.
void AmplitudeClient::Update() {
  _state->DrainLog();
}

void AmplitudeClient::Shutdown() {
  State& s = *_state;
  s.DrainLog();
  if (s.shutDown) return;
  // The end must be recorded before shutDown is set, as Recording is false from then on, and
  // before the uploader stops, so that the last drain can still send it.
  if (s.initialized) s.EndCurrentSession(s.clock->WallMs());
  s.StopUploader(true);
  s.shutDown = true;
  s.DrainLog();
}

const std::string& AmplitudeClient::DeviceId() const {
  return _state->deviceId;
}

// Events already queued keep the old id, which is part of their stored body. Called before Init,
// this writes the file that Init then loads.
void AmplitudeClient::RegenerateDeviceId() {
  State& s = *_state;
  s.DrainLog();
  s.deviceId = s.NewUuid();
  if (!s.config.folder.empty()) s.SaveDeviceId();
}

int64_t AmplitudeClient::SessionId() const {
  return _state->sessionId;
}

int64_t AmplitudeClient::QueuedEventCount() const {
  return _state->queue ? _state->queue->Count() : 0;
}

}  // namespace Engine
