/*
 * Keeps string and int values in one SQLite table, each row tagged with its kind so that a read as
 * the other kind gives the default. The prepared statements are shared by the calls: a call binds
 * its values, steps once, and StatementScope resets the statement for the next one. The first
 * write after a flush opens a transaction, later writes join it, and reads on the same connection
 * see the pending rows. SQLite's autocommit state tells whether a transaction is open, so no flag
 * of our own can drift from it.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <filesystem>

namespace Engine {
namespace {

// These numbers are stored in the kind column, so they must not change: swapped, a saved string
// would be read as an int.
constexpr int KIND_STRING = 0;
constexpr int KIND_INT = 1;

// Resets a statement when leaving the scope, so an early return or a throw leaves it reusable.
struct StatementScope {
  sqlite3_stmt* statement;
  ~StatementScope() {
    // A select that returned a row stays active until it is reset; clearing then drops the bound
    // key and value.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// A null pointer would bind NULL; an empty key or value must stay an empty text.
const char* Data(std::string_view text) {
  return text.data() ? text.data() : "";
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
  sqlite3_bind_text(statement, 1, Data(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& folder) {
  std::error_code ec;
  // With ec this does not throw; a folder that could not be made shows up as a failed open below.
  std::filesystem::create_directories(folder, ec);
  _path = (std::filesystem::path(folder) / FILE_NAME).string();
  // NOMUTEX leaves out the connection's lock, so two threads must not use one store at the same
  // time.
  if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
    sqlite3_close(_db);
    _db = nullptr;
    throw PreferenceStoreError("Could not open " + _path + ": " + message);
  }
  try {
    // Comes before the first statement, so that the setup too waits up to 5000 ms for another
    // connection's lock.
    sqlite3_busy_timeout(_db, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    Execute(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT "
        "NULL) "
        "WITHOUT ROWID");
    if (sqlite3_prepare_v2(_db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &_select, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                           &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr) != SQLITE_OK)
      Fail("prepare");
  } catch (...) {
    // The destructor does not run when the constructor throws, so everything is released here.
    // Finalizing a null statement does nothing, which covers a failure at any step.
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_close(_db);
    throw;
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  try {
    Flush();
  } catch (const PreferenceStoreError&) {
  }
  // Statements go before the connection, as sqlite3_close refuses while one is left.
  sqlite3_finalize(_select);
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_delete);
  sqlite3_close(_db);
}

void SqlitePreferenceStore::Fail(const char* what) {
  throw PreferenceStoreError(std::string("Preference store ") + what + " failed: " + sqlite3_errmsg(_db));
}

void SqlitePreferenceStore::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(_db);
    sqlite3_free(error);
    throw PreferenceStoreError(std::string("Preference store: ") + sql + ": " + message);
  }
}

void SqlitePreferenceStore::BeginIfNeeded() {
  // IMMEDIATE takes the write lock now, so a rival writer is met here and not halfway through the
  // batch.
  if (sqlite3_get_autocommit(_db)) Execute("BEGIN IMMEDIATE");
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  StatementScope scope{_select};
  BindKey(_select, key);
  int rc = sqlite3_step(_select);
  if (rc == SQLITE_DONE) return std::string(defaultValue);
  if (rc != SQLITE_ROW) Fail("read");
  if (sqlite3_column_int(_select, 0) != KIND_STRING) return std::string(defaultValue);
  auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(_select, 1));
  int size = sqlite3_column_bytes(_select, 1);
  // SQLite returns a null pointer for an empty blob, so a stored empty string comes back empty,
  // not as the default.
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  BeginIfNeeded();
  StatementScope scope{_upsert};
  BindKey(_upsert, key);
  sqlite3_bind_int(_upsert, 2, KIND_STRING);
  // Stored as a blob: the bytes come back exactly, whatever their encoding.
  sqlite3_bind_blob(_upsert, 3, Data(value), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(_upsert) != SQLITE_DONE) Fail("write");
}

int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  StatementScope scope{_select};
  BindKey(_select, key);
  int rc = sqlite3_step(_select);
  if (rc == SQLITE_DONE) return defaultValue;
  if (rc != SQLITE_ROW) Fail("read");
  if (sqlite3_column_int(_select, 0) != KIND_INT) return defaultValue;
  return static_cast<int32_t>(sqlite3_column_int64(_select, 1));
}

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
  BeginIfNeeded();
  StatementScope scope{_upsert};
  BindKey(_upsert, key);
  sqlite3_bind_int(_upsert, 2, KIND_INT);
  sqlite3_bind_int64(_upsert, 3, value);
  if (sqlite3_step(_upsert) != SQLITE_DONE) Fail("write");
}

// Either kind counts, so this can be true for a key where GetInt still gives its default.
bool SqlitePreferenceStore::HasKey(std::string_view key) {
  StatementScope scope{_select};
  BindKey(_select, key);
  int rc = sqlite3_step(_select);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read");
  return rc == SQLITE_ROW;
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  BeginIfNeeded();
  StatementScope scope{_delete};
  BindKey(_delete, key);
  if (sqlite3_step(_delete) != SQLITE_DONE) Fail("delete");
}

void SqlitePreferenceStore::Flush() {
  if (!sqlite3_get_autocommit(_db)) Execute("COMMIT");
}

void SqlitePreferenceStore::Checkpoint() {
  if (!sqlite3_get_autocommit(_db)) return;
  const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // BUSY only means that part of the log could not be moved now; it stays there for a later
  // checkpoint.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) Fail("checkpoint");
}

}  // namespace Engine
