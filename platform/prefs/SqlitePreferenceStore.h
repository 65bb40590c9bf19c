#pragma once
#include <string>

#include "platform/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The preference store on SQLite: one file, FILE_NAME, in a folder the caller names. Writes go
// into a transaction that stays open until Flush commits it, so a crash loses at most what was
// not flushed and never damages what was. The journal is a write-ahead log with synchronous=FULL:
// a commit appends to the log and syncs it once (a rollback journal needs several syncs and a
// rewrite of the database pages per commit), and with FULL a commit that returned survives a power
// cut too, not only a killed process. Commits stay in the log (FILE_NAME + "-wal") until a
// checkpoint or a clean close moves them into FILE_NAME.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* FILE_NAME = "prefs.sqlite3";

  // Creates the folder and the file when missing. Throws PreferenceStoreError.
  explicit SqlitePreferenceStore(const std::string& folder);
  // Commits what is still pending; a failure there is swallowed (nothing can report it).
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void Flush() override;
  // A passive checkpoint of the write-ahead log; skipped while a transaction is pending.
  void Checkpoint() override;

  const std::string& path() const { return _path; }

 private:
  void Execute(const char* sql);
  void BeginIfNeeded();
  [[noreturn]] void Fail(const char* what);

  std::string _path;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
};

}  // namespace Engine
