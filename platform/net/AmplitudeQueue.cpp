/*
 * Keeps event texts in an SQLite file, oldest first, beside a one-row meta table that is saved in
 * the same transaction as the event it belongs to. Two connections share the file, so that two
 * threads can work on it: the writer serves Append, WriteMeta, ReadMeta and Clear, the reader
 * serves Peek, Remove, Recount and Checkpoint. An upload reads a batch with Peek and later passes
 * its ids to Remove. Changes start with BEGIN IMMEDIATE, and the shared count is read under that
 * lock.
 */
#include "platform/net/AmplitudeQueue.h"

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <optional>

namespace Engine {
namespace {

// Must equal the user_version that kSchema sets: a file with any other version, except an empty
// one at 0, is moved aside when opened.
constexpr int SCHEMA_VERSION = 1;
// The writer never checkpoints (that syncs the disk, and the writer is the game's frame); the
// upload thread does, once this many events have been appended since the last one.
constexpr int64_t CHECKPOINT_EVERY_APPENDS = 256;

// AUTOINCREMENT never hands out an id twice, even after the table is emptied. Remove depends on
// it: if events 1 to 3 are cleared after a Peek, the next event gets id 4, so the old ids cannot
// delete it. The CHECK holds meta to one row, which the INSERT makes, so later code only needs
// UPDATE.
const char* kSchema =
    "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL);"
    "CREATE TABLE meta (id INTEGER PRIMARY KEY CHECK (id = 1), last_event_id INTEGER NOT NULL,"
    " session_id INTEGER NOT NULL, session_last INTEGER NOT NULL);"
    "INSERT INTO meta VALUES (1, 0, 0, 0);"
    "PRAGMA user_version = 1;";

// Owns a prepared statement; finalizing null does nothing. Pass it by reference, since a copy
// would finalize the same handle again.
struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

// Resets a statement when leaving the scope, so every early return leaves it reusable.
struct Use {
  sqlite3_stmt* statement;
  ~Use() {
    sqlite3_reset(statement);
    // Reset alone keeps the bindings, and Append binds the caller's text by pointer; clearing it
    // leaves no pointer to text that may be gone.
    sqlite3_clear_bindings(statement);
  }
};

// Closes the handle even when the open failed, because SQLite usually returns one then too, to
// carry the error message.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close_v2(db); }
};

bool Fail(sqlite3* db, int rc, AmplitudeQueue::Failure* failure) {
  if (failure) {
    // The low byte is the primary code, so variants of one error share a kind: 266, a failed read,
    // gives 10, the general I/O error. The detail must be taken before another call on the
    // connection replaces its message.
    failure->kind = sqlite3_errstr(rc & 0xFF);
    failure->detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  }
  return false;
}

bool Exec(sqlite3* db, const char* sql, AmplitudeQueue::Failure* failure) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK || Fail(db, rc, failure);
}

bool Prepare(sqlite3* db, const char* sql, Statement& statement, AmplitudeQueue::Failure* failure) {
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.handle, nullptr);
  return rc == SQLITE_OK || Fail(db, rc, failure);
}

// Ends a write transaction: commits, or rolls back what a failed step or commit left open.
bool Finish(sqlite3* db, bool ok, AmplitudeQueue::Failure* failure) {
  if (ok) {
    int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Fail(db, rc, failure);
  }
  // Some errors, such as a full disk, can make SQLite roll back by itself. Autocommit is then on
  // again and a second ROLLBACK would only fail.
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

enum class OpenOutcome { Opened, Damaged, Failed };

OpenOutcome DamagedOrFailed(sqlite3* db, int rc, AmplitudeQueue::Failure* failure) {
  Fail(db, rc, failure);
  // Only these two codes speak of the file's content. Others, such as a busy or unreadable file,
  // must not cause a queue to be moved aside.
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? OpenOutcome::Damaged : OpenOutcome::Failed;
}

// A text answer of a one-row pragma or query, or nullopt with `rc` set.
std::optional<std::string> Single(sqlite3* db, const char* sql, int* rc) {
  Statement statement;
  *rc = sqlite3_prepare_v2(db, sql, -1, &statement.handle, nullptr);
  if (*rc == SQLITE_OK) *rc = sqlite3_step(statement.handle);
  // A query without rows ends here as well, with rc at SQLITE_DONE, so a missing row counts as no
  // answer. A NULL column, by contrast, gives an empty string.
  if (*rc != SQLITE_ROW) return std::nullopt;
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, 0));
  return std::string(text ? text : "");
}

// Opens the file, checks it before anything writes to it (a damaged file is moved aside as it
// was), then turns on the write-ahead log and gives a new file its schema.
OpenOutcome OpenConnection(const std::string& path, const std::string& vfs, bool checkAndCreate,
                           Connection& connection, AmplitudeQueue::Failure* failure) {
  // NOMUTEX leaves out the connection's own lock, so two threads must never use one connection at
  // the same time.
  int rc = sqlite3_open_v2(path.c_str(), &connection.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           vfs.empty() ? nullptr : vfs.c_str());
  if (rc != SQLITE_OK) {
    Fail(connection.db, rc, failure);
    return OpenOutcome::Failed;
  }
  sqlite3* db = connection.db;
  // Keeps the codes primary, because DamagedOrFailed compares them exactly and an extended form of
  // SQLITE_CORRUPT would not match.
  sqlite3_extended_result_codes(db, 0);
  // The two connections compete for SQLite's single write lock; a BEGIN IMMEDIATE that finds it
  // taken retries for up to 2000 ms before it fails.
  sqlite3_busy_timeout(db, 2000);

  bool fresh = false;
  if (checkAndCreate) {
    auto verdict = Single(db, "PRAGMA quick_check", &rc);
    if (!verdict) return DamagedOrFailed(db, rc, failure);
    if (*verdict != "ok") {
      if (failure) *failure = {"database disk image is malformed", *verdict};
      return OpenOutcome::Damaged;
    }
    auto version = Single(db, "PRAGMA user_version", &rc);
    if (!version) return DamagedOrFailed(db, rc, failure);
    // Zero is the version of a brand-new file, but also of any database that never set one, so the
    // table count has to tell them apart before a schema is written.
    if (*version == "0") {
      auto tables = Single(db, "SELECT count(*) FROM sqlite_schema", &rc);
      if (!tables) return DamagedOrFailed(db, rc, failure);
      if (*tables != "0") {
        if (failure) *failure = {"not an analytics queue", "the file holds other tables"};
        return OpenOutcome::Damaged;
      }
      fresh = true;
    } else if (*version != std::to_string(SCHEMA_VERSION)) {
      if (failure) *failure = {"not an analytics queue", "unknown version " + *version};
      return OpenOutcome::Damaged;
    } else if (!Single(db,
                       "SELECT (SELECT count(*) FROM events) + last_event_id + session_id + session_last "
                       "FROM meta WHERE id = 1",
                       &rc)) {
      if (failure) *failure = {"not an analytics queue", sqlite3_errmsg(db)};
      return OpenOutcome::Damaged;
    }
  }

  // The journal mode answers with the mode in force; anything but "wal" means no WAL here.
  auto mode = Single(db, "PRAGMA journal_mode=WAL", &rc);
  if (!mode) return DamagedOrFailed(db, rc, failure);
  if (*mode != "wal") {
    if (failure) *failure = {"cannot use a write-ahead log", *mode};
    return OpenOutcome::Failed;
  }
  // With the write-ahead log, NORMAL syncs at checkpoints and not at each commit. A committed
  // event survives the death of the process; a power cut may lose the newest commits but leaves
  // the database consistent.
  if (!Exec(db, "PRAGMA synchronous=NORMAL", failure)) return OpenOutcome::Failed;
  if (fresh) {
    // Tables and user_version are committed together. A crash in between leaves version 0 and no
    // tables, which the next start again takes for a new file.
    if (!Exec(db, "BEGIN IMMEDIATE", failure)) return OpenOutcome::Failed;
    bool ok = Exec(db, kSchema, failure);
    if (!Finish(db, ok, failure)) return OpenOutcome::Failed;
  }
  return OpenOutcome::Opened;
}

// The connection must be closed first. The log moves with its database because it may hold commits
// the main file lacks; when there is none, a log left by an earlier move is removed, so it cannot
// be applied to the wrong file. The -shm files are only an index that SQLite rebuilds from the
// log. Errors are ignored: if the file stays in place, the second open in Open meets it again.
void MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string aside = path + AmplitudeQueue::DAMAGED_SUFFIX;
  fs::rename(path, aside, ec);
  if (fs::exists(path + "-wal", ec))
    fs::rename(path + "-wal", aside + "-wal", ec);
  else
    fs::remove(aside + "-wal", ec);
  fs::remove(path + "-shm", ec);
  fs::remove(aside + "-shm", ec);
}

}  // namespace

// Members are destroyed in reverse order, so the statements, declared after the connections, are
// finalized before these close.
struct AmplitudeQueue::State {
  std::string path;
  Connection writer;
  Connection reader;
  Statement insert, updateMeta, dropOldest, readMeta, clear;
  Statement peek, removeOne;
  // Changed only inside a write transaction, so each connection reads it exactly there.
  std::atomic<int64_t> count{0};
  // Raised by Append on the writer's side and zeroed by Checkpoint on the reader's, hence atomic.
  std::atomic<int64_t> appendsSinceCheckpoint{0};

  bool BindMeta(const Meta& meta) {
    sqlite3_bind_int64(updateMeta.handle, 1, meta.lastEventId);
    sqlite3_bind_int64(updateMeta.handle, 2, meta.sessionId);
    sqlite3_bind_int64(updateMeta.handle, 3, meta.sessionLastMs);
    return true;
  }
  bool StepMeta(const Meta& meta, Failure* failure) {
    Use use{updateMeta.handle};
    BindMeta(meta);
    int rc = sqlite3_step(updateMeta.handle);
    return rc == SQLITE_DONE || Fail(writer.db, rc, failure);
  }
};

AmplitudeQueue::AmplitudeQueue(std::unique_ptr<State> state) : _state(std::move(state)) {}

AmplitudeQueue::~AmplitudeQueue() = default;

// A damaged file is moved aside and replaced by a new one, once; if the second open does not
// succeed either, the result is null. Null also follows when any later step fails, and the partly
// built state then closes what it had opened.
std::unique_ptr<AmplitudeQueue> AmplitudeQueue::Open(const std::string& folder, const std::string& vfs,
                                                     bool* movedAside, Failure* failure) {
  if (movedAside) *movedAside = false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  auto state = std::make_unique<State>();
  state->path = (std::filesystem::path(folder) / FILE_NAME).string();

  OpenOutcome outcome = OpenConnection(state->path, vfs, true, state->writer, failure);
  if (outcome == OpenOutcome::Damaged) {
    // Closed before the files are renamed; the second open then puts its handle in the same place.
    sqlite3_close_v2(state->writer.db);
    state->writer.db = nullptr;
    MoveAside(state->path);
    if (movedAside) *movedAside = true;
    outcome = OpenConnection(state->path, vfs, true, state->writer, failure);
  }
  if (outcome != OpenOutcome::Opened) return nullptr;

  sqlite3* w = state->writer.db;
  if (!Exec(w, "PRAGMA wal_autocheckpoint=0", failure) || !Exec(w, "PRAGMA secure_delete=ON", failure) ||
      !Prepare(w, "INSERT INTO events (body) VALUES (?1)", state->insert, failure) ||
      !Prepare(w, "UPDATE meta SET last_event_id = ?1, session_id = ?2, session_last = ?3 WHERE id = 1",
               state->updateMeta, failure) ||
      !Prepare(w, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)",
               state->dropOldest, failure) ||
      !Prepare(w, "SELECT last_event_id, session_id, session_last FROM meta WHERE id = 1", state->readMeta,
               failure) ||
      !Prepare(w, "DELETE FROM events", state->clear, failure))
    return nullptr;

  // Opened second and without the checks: the writer has already verified the file and created the
  // tables, which the statements below need in order to compile.
  if (OpenConnection(state->path, vfs, false, state->reader, failure) != OpenOutcome::Opened) return nullptr;
  sqlite3* r = state->reader.db;
  if (!Prepare(r, "SELECT id, body FROM events ORDER BY id LIMIT ?1", state->peek, failure) ||
      !Prepare(r, "DELETE FROM events WHERE id = ?1", state->removeOne, failure))
    return nullptr;

  Statement count;
  int rc = sqlite3_prepare_v2(w, "SELECT count(*) FROM events", -1, &count.handle, nullptr);
  if (rc != SQLITE_OK || (rc = sqlite3_step(count.handle)) != SQLITE_ROW) {
    Fail(w, rc, failure);
    return nullptr;
  }
  // The table is counted once here; from then on each change adjusts the number, so neither Count
  // nor Append has to scan the table.
  state->count = sqlite3_column_int64(count.handle, 0);
  return std::unique_ptr<AmplitudeQueue>(new AmplitudeQueue(std::move(state)));
}

int64_t AmplitudeQueue::Count() const {
  return _state->count.load();
}

const std::string& AmplitudeQueue::path() const {
  return _state->path;
}

AmplitudeQueue::Meta AmplitudeQueue::ReadMeta() {
  // If the row cannot be read, the caller gets Meta's default values and no error.
  Meta meta;
  Use use{_state->readMeta.handle};
  if (sqlite3_step(_state->readMeta.handle) == SQLITE_ROW) {
    meta.lastEventId = sqlite3_column_int64(_state->readMeta.handle, 0);
    meta.sessionId = sqlite3_column_int64(_state->readMeta.handle, 1);
    meta.sessionLastMs = sqlite3_column_int64(_state->readMeta.handle, 2);
  }
  return meta;
}

// Dropping the oldest, inserting the new event and saving meta form one transaction, so a stored
// event and the last event id cannot disagree after a crash. On failure none of the three remains
// and dropped stays 0.
bool AmplitudeQueue::Append(std::string_view body, const Meta& meta, int64_t maxQueued, int64_t* dropped,
                            Failure* failure) {
  State& s = *_state;
  sqlite3* db = s.writer.db;
  if (dropped) *dropped = 0;
  if (!Exec(db, "BEGIN IMMEDIATE", failure)) return false;
  // Read only after BEGIN IMMEDIATE: from here until the commit the other connection cannot remove
  // events and change the count.
  int64_t before = s.count.load();
  int64_t removed = 0;
  bool ok = true;
  if (before >= maxQueued) {
    Use use{s.dropOldest.handle};
    // Makes room for the new event and also shrinks a queue already above the limit. With a limit
    // of 10000, a count of 10000 drops 1 and a count of 10002 drops 3; both end at 10000 after the
    // insert.
    sqlite3_bind_int64(s.dropOldest.handle, 1, before - maxQueued + 1);
    int rc = sqlite3_step(s.dropOldest.handle);
    ok = rc == SQLITE_DONE || Fail(db, rc, failure);
    if (ok) removed = sqlite3_changes64(db);
  }
  if (ok) {
    Use use{s.insert.handle};
    // An empty string_view may hold a null pointer, which SQLite would bind as NULL and the NOT
    // NULL column would refuse. SQLITE_STATIC makes no copy, so body must stay alive until the
    // step below is done.
    sqlite3_bind_text(s.insert.handle, 1, body.data() ? body.data() : "", static_cast<int>(body.size()),
                      SQLITE_STATIC);
    int rc = sqlite3_step(s.insert.handle);
    ok = rc == SQLITE_DONE || Fail(db, rc, failure);
  }
  ok = ok && s.StepMeta(meta, failure);
  // Set before the commit, because the commit releases the lock and the other connection may read
  // the count right after it.
  if (ok) s.count = before - removed + 1;
  if (!Finish(db, ok, failure)) {
    s.count = before;
    return false;
  }
  if (dropped) *dropped = removed;
  s.appendsSinceCheckpoint.fetch_add(1);
  return true;
}

bool AmplitudeQueue::WriteMeta(const Meta& meta, Failure* failure) {
  sqlite3* db = _state->writer.db;
  if (!Exec(db, "BEGIN IMMEDIATE", failure)) return false;
  bool ok = _state->StepMeta(meta, failure);
  return Finish(db, ok, failure);
}

// Deletes the events and saves meta in one transaction, so both happen or neither does.
bool AmplitudeQueue::Clear(const Meta& meta, Failure* failure) {
  State& s = *_state;
  sqlite3* db = s.writer.db;
  if (!Exec(db, "BEGIN IMMEDIATE", failure)) return false;
  int64_t before = s.count.load();
  bool ok;
  {
    Use use{s.clear.handle};
    int rc = sqlite3_step(s.clear.handle);
    ok = rc == SQLITE_DONE || Fail(db, rc, failure);
  }
  ok = ok && s.StepMeta(meta, failure);
  if (ok) s.count = 0;
  if (!Finish(db, ok, failure)) {
    s.count = before;
    return false;
  }
  // The withdrawn events are zeroed in the file (secure_delete); folding the log back drops the
  // copies it still holds.
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  s.appendsSinceCheckpoint = 0;
  return true;
}

// Copies up to limit of the oldest events and leaves them queued, so a batch whose upload fails is
// found again next time. An error part of the way empties the list, so the caller never gets half
// a batch.
bool AmplitudeQueue::Peek(size_t limit, std::vector<Stored>* events, Failure* failure) {
  State& s = *_state;
  events->clear();
  // The reset on leaving also ends the read; left open, it would keep checkpoints from finishing
  // with the log.
  Use use{s.peek.handle};
  sqlite3_bind_int64(s.peek.handle, 1, static_cast<int64_t>(limit));
  while (true) {
    int rc = sqlite3_step(s.peek.handle);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) {
      events->clear();
      return Fail(s.reader.db, rc, failure);
    }
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.peek.handle, 1));
    // Asked after the text, so that it gives the length of that text in bytes. The text itself is
    // valid only until the next step, hence the copy.
    int size = sqlite3_column_bytes(s.peek.handle, 1);
    events->push_back({sqlite3_column_int64(s.peek.handle, 0), std::string(text ? text : "", size)});
  }
}

// All ids go in one transaction: if one delete fails, the whole batch stays queued.
bool AmplitudeQueue::Remove(const std::vector<int64_t>& ids, Failure* failure) {
  if (ids.empty()) return true;
  State& s = *_state;
  sqlite3* db = s.reader.db;
  if (!Exec(db, "BEGIN IMMEDIATE", failure)) return false;
  int64_t before = s.count.load();
  int64_t removed = 0;
  bool ok = true;
  for (int64_t id : ids) {
    Use use{s.removeOne.handle};
    sqlite3_bind_int64(s.removeOne.handle, 1, id);
    int rc = sqlite3_step(s.removeOne.handle);
    if (rc != SQLITE_DONE) {
      ok = Fail(db, rc, failure);
      break;
    }
    // Counts deleted rows, not ids, as Append or Clear may have removed some since the Peek. Of 10
    // ids with 2 already gone, 8 are subtracted, and a count of 40 becomes 32.
    removed += sqlite3_changes64(db);
  }
  if (ok) s.count = before - removed;
  if (!Finish(db, ok, failure)) {
    s.count = before;
    return false;
  }
  return true;
}

void AmplitudeQueue::Recount() {
  sqlite3* db = _state->reader.db;
  // Takes the write lock although it only reads, so that no event can be added or removed between
  // the SELECT and the store into count.
  if (!Exec(db, "BEGIN IMMEDIATE", nullptr)) return;
  Statement count;
  bool ok = sqlite3_prepare_v2(db, "SELECT count(*) FROM events", -1, &count.handle, nullptr) == SQLITE_OK &&
            sqlite3_step(count.handle) == SQLITE_ROW;
  if (ok) _state->count = sqlite3_column_int64(count.handle, 0);
  // The SELECT is still standing on its row; resetting it lets the commit end the read as well.
  sqlite3_reset(count.handle);
  Finish(db, ok, nullptr);
}

void AmplitudeQueue::Checkpoint() {
  if (_state->appendsSinceCheckpoint.load() < CHECKPOINT_EVERY_APPENDS) return;
  // Zeroed before the work, so that appends made during the checkpoint count towards the next one.
  _state->appendsSinceCheckpoint = 0;
  // PASSIVE does not wait for the other connection; pages it cannot copy yet stay in the log for a
  // later checkpoint, so the result needs no check.
  sqlite3_wal_checkpoint_v2(_state->reader.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace Engine
