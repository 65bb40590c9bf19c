#pragma once
#include <cstdint>
#include <string>

namespace Korvelsoft {

// How the save is stored; read from the app's settings. The keys are secrets: never log them.
struct SecureStorageSettings {
  // The mask used when a project sets no key2 of its own; writer and reader must agree on it.
  static constexpr const char* DEFAULT_KEY2 = "Tq4&Wn9@Lx";

  std::string key1;                 // base64 of the masked "key|iv" text; required when encrypted
  std::string key2 = DEFAULT_KEY2;  // the mask of key1; required when encrypted
  bool compressed = true;
  bool encrypted = true;
  bool saveOnQuit = true;   // save once more when the storage is destroyed
  int32_t backupSlots = 1;  // slots besides the base slot
  std::string preferenceKey = "_secured_";
  // The largest save, as its uncompressed XML document: larger saves are refused when written,
  // and stored or imported texts beyond it are refused unread.
  int64_t maxSaveBytes = 16 * 1024 * 1024;
};

}  // namespace Korvelsoft
