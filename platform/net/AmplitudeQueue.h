#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The durable event queue: FILE_NAME in the save folder, SQLite in WAL mode with synchronous
// NORMAL, so a committed event survives a killed process. It holds two connections: the
// writer is used only by the thread that owns the client, the reader only by the upload
// thread; every write is one short transaction and none spans a request.
class AmplitudeQueue {
 public:
  static constexpr const char* FILE_NAME = "analytics.sqlite3";
  static constexpr const char* DAMAGED_SUFFIX = ".damaged";

  struct Stored {
    int64_t id;
    std::string body;
  };
  // Kept in the same file so an event and its bookkeeping commit together.
  struct Meta {
    int64_t lastEventId = 0;
    int64_t sessionId = 0;      // the open session with session events, 0 when none
    int64_t sessionLastMs = 0;  // its last activity
  };
  struct Failure {
    std::string kind;    // SQLite's text for the error class, e.g. "database or disk is full"
    std::string detail;  // the connection's message
  };

  // Opens or creates the queue. A file that is not a sound queue is renamed to FILE_NAME +
  // DAMAGED_SUFFIX (with its -wal and -shm) and a new one is started; `movedAside` tells.
  // nullptr and `failure` when no queue can be had at all.
  static std::unique_ptr<AmplitudeQueue> Open(const std::string& folder, const std::string& vfs,
                                              bool* movedAside, Failure* failure);
  ~AmplitudeQueue();
  AmplitudeQueue(const AmplitudeQueue&) = delete;
  AmplitudeQueue& operator=(const AmplitudeQueue&) = delete;

  // Events in the queue (exact after every commit of either connection).
  int64_t Count() const;
  const std::string& path() const;

  // Writer connection.
  Meta ReadMeta();
  // Appends in one transaction with `meta`; when the queue holds `maxQueued` events the oldest
  // go first, and `dropped` says how many. False and `failure` when nothing was written.
  bool Append(std::string_view body, const Meta& meta, int64_t maxQueued, int64_t* dropped, Failure* failure);
  bool WriteMeta(const Meta& meta, Failure* failure);
  // Deletes every event; keeps the event counter so ids never repeat.
  bool Clear(const Meta& meta, Failure* failure);

  // Reader connection (the upload thread).
  bool Peek(size_t limit, std::vector<Stored>* events, Failure* failure);
  bool Remove(const std::vector<int64_t>& ids, Failure* failure);
  // Counts again, for a count that no longer matches the rows.
  void Recount();
  // Folds the write-ahead log back into the file once enough has been appended.
  void Checkpoint();

 private:
  struct State;
  explicit AmplitudeQueue(std::unique_ptr<State> state);
  std::unique_ptr<State> _state;
};

}  // namespace Engine
