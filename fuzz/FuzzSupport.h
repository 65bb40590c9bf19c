#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/CoreSettings.h"
#include "framework/persistence/AESEncryption.h"
#include "platform/engine/Debug.h"

namespace PitfrayFuzz {

// The shipped storage settings and their cipher: the fuzzers decode what the game stores.
struct ShippedStorage {
  Korvelsoft::SecureStorageSettings settings;
  Korvelsoft::AESEncryption keystore;

  static const ShippedStorage& Get() {
    static const ShippedStorage instance;
    return instance;
  }

 private:
  ShippedStorage() {
    // Logging every refused input would cost more than the decoding.
    Engine::Debug::SetQuiet(true);
    settings = Korvelsoft::LoadCoreSettings(std::string(PITFRAY_SOURCE_DIR) + "/content/settings/core.json").secure;
    keystore.LoadData(settings.key1, settings.key2);
  }
};

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace PitfrayFuzz
