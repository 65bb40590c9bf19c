#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// Raised by a store that cannot read or write (a full disk, a damaged file, a failing test store).
class PreferenceStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The platform's persistent key/value store. Each key holds either a string or an int; reading
// a key as the other kind gives the default, as for an absent key. Writes may be held back until
// Flush, which makes every write before it durable. Any operation may raise PreferenceStoreError.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void Flush() = 0;
  // Moves what was committed into the store's main file (a store with a write-ahead log keeps
  // commits beside it until then), without waiting for readers and without committing what is
  // pending. Nothing to do for a store without such a log.
  virtual void Checkpoint() {}
};

}  // namespace Engine
