#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "framework/persistence/SecureStorageSettings.h"

namespace Korvelsoft {

class Core;

// The values of the Core asset that content sets (content/settings/core.json).
struct CoreSettings {
  static constexpr const char* KEY1_VARIABLE = "PITFRAY_SAVE_KEY1";
  static constexpr const char* KEY2_VARIABLE = "PITFRAY_SAVE_KEY2";

  float autoSaveInterval = 120.0f;
  SecureStorageSettings secure;

  // Hands the values to the Core asset; before it is initialized.
  void ApplyTo(Core& core) const;
};

// A settings file the application cannot start with: "file: path: reason". The reason never
// quotes a key.
class CoreSettingsError : public std::runtime_error {
 public:
  CoreSettingsError(const std::string& file, const std::string& path, const std::string& reason)
      : std::runtime_error((file.empty() ? "" : file + ": ") + (path.empty() ? "" : path + ": ") + reason),
        file(file),
        path(path),
        reason(reason) {}
  std::string file, path, reason;
};

// Every member is optional (the asset's defaults stand in); unknown members and values of the
// wrong type or range are errors. Throws CoreSettingsError without a file name.
void from_json(const nlohmann::json& json, CoreSettings& settings);

// Reads the file, lets PITFRAY_SAVE_KEY1 and PITFRAY_SAVE_KEY2 (when set and not empty) replace
// the keys, and checks that an enciphered storage has usable keys. `display` names the file in
// errors (the path itself when empty).
CoreSettings LoadCoreSettings(const std::string& path, const std::string& display = {});

// The same checks on settings made in code: missing or unusable keys of an enciphered storage.
// `keySources` names where each key came from, for the message.
void ValidateCoreSettings(const CoreSettings& settings, const std::string& file = {},
                          const std::string& key1Source = "secure.key1",
                          const std::string& key2Source = "secure.key2");

}  // namespace Korvelsoft
