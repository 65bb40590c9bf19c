#pragma once
#include <memory>

#include "platform/prefs/PreferenceStore.h"

namespace Engine {

// The process-wide preference store the framework reads and writes. Until one is set, the first
// use opens the SQLite store in the application's persistent data folder.
class PlayerPrefs {
 public:
  static PreferenceStore& Current();
  // Null goes back to the default store (opened again on next use).
  static void SetCurrent(std::shared_ptr<PreferenceStore> store);

  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Current().GetString(key, defaultValue);
  }
  static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) {
    return Current().GetInt(key, defaultValue);
  }
  static void SetInt(std::string_view key, int32_t value) { Current().SetInt(key, value); }
  static bool HasKey(std::string_view key) { return Current().HasKey(key); }
  static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
  static void Flush() { Current().Flush(); }
  static void Checkpoint() { Current().Checkpoint(); }

  // Puts a store in place for a scope (a test) and restores the previous one after it.
  class Scope {
   public:
    explicit Scope(std::shared_ptr<PreferenceStore> store);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::shared_ptr<PreferenceStore> _previous;
  };
};

}  // namespace Engine
