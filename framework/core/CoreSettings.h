#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/persistence/SecureStorageSettings.h"
#include "platform/content/ContentError.h"

namespace Engine {
class ContentNode;
}

namespace Korvelsoft {

class Core;

// The values of the Core asset that content sets (content/settings/core.json).
struct CoreSettings {
  static constexpr const char* KEY1_VARIABLE = "PITFRAY_SAVE_KEY1";
  static constexpr const char* KEY2_VARIABLE = "PITFRAY_SAVE_KEY2";

  float autoSaveInterval = 120.0f;
  SecureStorageSettings secure;
  // The names of the service creators, in creation order; none when the file lists none. Which
  // names exist is the application's to know and check.
  std::optional<std::vector<std::string>> serviceCreators;

  // Hands the values to the Core asset; before it is initialized.
  void ApplyTo(Core& core) const;
};

// A settings file the application cannot start with: "file: path: reason". The reason never
// quotes a key.
class CoreSettingsError : public Engine::ContentError {
 public:
  using ContentError::ContentError;
};

// Every member is optional (the asset's defaults stand in); unknown members and values of the
// wrong type or range are errors. Throws ContentError naming the node's file.
CoreSettings ReadCoreSettings(const Engine::ContentNode& root);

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
