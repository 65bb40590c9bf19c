#pragma once
#include <map>
#include <string>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

namespace Engine {

// A store in memory, for tests. It keeps what was flushed apart from what was not, so a test can
// simulate a crash, and it can be told to fail every write.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Value = std::variant<std::string, int32_t>;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void Flush() override;
  void Checkpoint() override { ++_checkpointCount; }

  // While set, SetString, SetInt, DeleteKey and Flush raise PreferenceStoreError and change nothing.
  void SetFailWrites(bool fail) { _failWrites = fail; }
  // Forgets every write since the last Flush, as a crash would.
  void DiscardUnflushed() { _values = _flushed; }
  int FlushCount() const { return _flushCount; }
  int CheckpointCount() const { return _checkpointCount; }
  // After `flushes` more successful flushes every write and flush raises, as if the process had
  // been killed there; DiscardUnflushed then gives what a restart would find.
  void KillAfterFlushes(int flushes) { _flushesBeforeKill = flushes; }
  const std::map<std::string, Value, std::less<>>& values() const { return _values; }
  const std::map<std::string, Value, std::less<>>& flushed() const { return _flushed; }

 private:
  void CheckWritable() const;

  std::map<std::string, Value, std::less<>> _values;
  std::map<std::string, Value, std::less<>> _flushed;
  bool _failWrites = false;
  int _flushCount = 0;
  int _checkpointCount = 0;
  int _flushesBeforeKill = -1;  // -1: never
};

}  // namespace Engine
