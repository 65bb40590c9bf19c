/*
 * Reads and writes use a working map, and Flush copies it whole into a second map that stands for
 * what survives a crash. Changes pass CheckWritable first, so a refused one leaves both maps
 * untouched, while reads keep working.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

namespace Engine {

void MemoryPreferenceStore::CheckWritable() const {
  if (_failWrites) throw PreferenceStoreError("The preference store refused the write.");
  if (_flushesBeforeKill == 0) throw PreferenceStoreError("The process was killed.");
}

// A key holding an integer gives the default, as a missing key does; nothing is converted.
std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  auto it = _values.find(key);
  if (it == _values.end() || !std::holds_alternative<std::string>(it->second))
    return std::string(defaultValue);
  return std::get<std::string>(it->second);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  CheckWritable();
  _values.insert_or_assign(std::string(key), Value(std::string(value)));
}

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  auto it = _values.find(key);
  if (it == _values.end() || !std::holds_alternative<int32_t>(it->second)) return defaultValue;
  return std::get<int32_t>(it->second);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
  CheckWritable();
  _values.insert_or_assign(std::string(key), Value(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) {
  return _values.find(key) != _values.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  CheckWritable();
  if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

void MemoryPreferenceStore::Flush() {
  CheckWritable();
  _flushed = _values;
  ++_flushCount;
  // After KillAfterFlushes(2), two flushes take the count to 1 and then 0, where CheckWritable
  // throws; -1 is never decremented, so it never gets there.
  if (_flushesBeforeKill > 0) --_flushesBeforeKill;
}

}  // namespace Engine
