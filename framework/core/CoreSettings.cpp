/*
 * Turns a JSON settings file into checked CoreSettings. LoadCoreSettings parses the text, has
 * ReadCoreSettings check members and ranges, lays the environment's keys over the file's, and
 * validates the keys that result. Failures in these steps surface as CoreSettingsError, and the
 * source of each key travels along so that the message points to the right place.
 */
#include "framework/core/CoreSettings.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "framework/core/Core.h"
#include "framework/persistence/AESEncryption.h"
#include "platform/codec/Json.h"
#include "platform/content/ContentNode.h"

namespace Korvelsoft {
namespace {

bool IsBlank(const std::string& text) {
  // True for empty text too, since the search then finds nothing.
  return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

void CoreSettings::ApplyTo(Core& core) const {
  core.save.Configure(secure, autoSaveInterval);
}

CoreSettings ReadCoreSettings(const Engine::ContentNode& root) {
  CoreSettings settings;
  // Checked before anything is read: a misspelt member would otherwise pass unnoticed and leave
  // its default in force.
  root.AllowOnly({"autoSaveInterval", "secure", "serviceCreators"});
  if (root.Has("autoSaveInterval")) {
    // Any number: 1 or less turns the timer off. The reader bounds it.
    settings.autoSaveInterval = root["autoSaveInterval"].AsNumber();
  }
  if (root.Has("serviceCreators")) {
    std::vector<std::string> names;
    for (const Engine::ContentNode& name : root["serviceCreators"].Items()) names.push_back(name.AsString());
    // An empty list in the file still sets the optional, which keeps it distinct from an absent
    // member.
    settings.serviceCreators = std::move(names);
  }
  if (root.Has("secure")) {
    const Engine::ContentNode secure = root["secure"];
    secure.AllowOnly(
        {"key1", "key2", "compressed", "encrypted", "saveOnQuit", "backupSlots", "preferenceKey", "maxSaveBytes"});
    SecureStorageSettings& s = settings.secure;
    // The current value is passed as the fallback, so an absent member keeps the default of
    // SecureStorageSettings.
    s.key1 = secure.String("key1", s.key1);
    s.key2 = secure.String("key2", s.key2);
    s.compressed = secure.Bool("compressed", s.compressed);
    s.encrypted = secure.Bool("encrypted", s.encrypted);
    s.saveOnQuit = secure.Bool("saveOnQuit", s.saveOnQuit);
    if (secure.Has("backupSlots")) {
      const Engine::ContentNode backupSlots = secure["backupSlots"];
      // Every slot is a whole copy of the save; a few are plenty.
      int64_t slots = backupSlots.AsInteger64();
      // The range is checked on the 64-bit value, before narrowing: 4294967297 would become 1 as
      // an int32_t, but is refused here.
      if (slots < 0 || slots > 100)
        backupSlots.Fail("must be between 0 and 100, is " + std::to_string(slots));
      s.backupSlots = static_cast<int32_t>(slots);
    }
    if (secure.Has("maxSaveBytes")) {
      const Engine::ContentNode maxSaveBytes = secure["maxSaveBytes"];
      // At least a kilobyte (an empty save's XML is about 200 bytes), at most a gigabyte.
      const int64_t bytes = maxSaveBytes.AsInteger64();
      // Both ends are allowed; 1 << 30 is the 1073741824 of the message.
      if (bytes < 1024 || bytes > (int64_t{1} << 30))
        maxSaveBytes.Fail("must be between 1024 and 1073741824, is " + std::to_string(bytes));
      s.maxSaveBytes = bytes;
    }
    s.preferenceKey = secure.String("preferenceKey", s.preferenceKey);
    if (IsBlank(s.preferenceKey)) secure.Fail("preferenceKey", "must not be empty");
  }
  return settings;
}

void ValidateCoreSettings(const CoreSettings& settings, const std::string& file,
                          const std::string& key1Source, const std::string& key2Source) {
  const SecureStorageSettings& s = settings.secure;
  // Without encryption the keys are not looked at and may stay empty.
  if (!s.encrypted) return;
  if (IsBlank(s.key1)) throw CoreSettingsError(file, key1Source, "required when secure.encrypted is true");
  if (IsBlank(s.key2)) throw CoreSettingsError(file, key2Source, "required when secure.encrypted is true");
  std::string reason = AESEncryption::ValidateKeyTexts(s.key1, s.key2);
  if (!reason.empty()) {
    // The error is filed under key1's source although it concerns the pair, so a key2 from
    // elsewhere is named as well: "(key2 from PITFRAY_SAVE_KEY2 (environment))".
    if (key2Source != "secure.key2") reason += " (key2 from " + key2Source + ")";
    throw CoreSettingsError(file, key1Source, "the save keys cannot be used: " + reason);
  }
}

CoreSettings LoadCoreSettings(const std::string& path, const std::string& display) {
  const std::string file = display.empty() ? path : display;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CoreSettingsError(file, "", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();

  Engine::Json::Value json;
  try {
    json = Engine::Json::Parse(text.str());
  } catch (const Engine::JsonSyntaxError& e) {
    // The parser's own message may quote the text near the error, which could be a key.
    throw CoreSettingsError(file, "", "not valid JSON (error at byte " + std::to_string(e.byte()) + ")");
  }
  CoreSettings settings;
  try {
    settings = ReadCoreSettings(Engine::ContentNode(json, file));
  } catch (const Engine::ContentError& e) {
    // Rethrown as the settings type with file, path and reason kept, so callers can catch one
    // type.
    throw CoreSettingsError(e.file, e.path, e.reason);
  }

  std::string key1Source = "secure.key1", key2Source = "secure.key2";
  // A variable that is set but empty counts as unset, and the file's key stands.
  if (const char* key1 = std::getenv(CoreSettings::KEY1_VARIABLE); key1 && *key1) {
    settings.secure.key1 = key1;
    key1Source = std::string(CoreSettings::KEY1_VARIABLE) + " (environment)";
  }
  if (const char* key2 = std::getenv(CoreSettings::KEY2_VARIABLE); key2 && *key2) {
    settings.secure.key2 = key2;
    key2Source = std::string(CoreSettings::KEY2_VARIABLE) + " (environment)";
  }
  // Runs after the overrides, so a file may leave out keys that the environment supplies.
  ValidateCoreSettings(settings, file, key1Source, key2Source);
  return settings;
}

}  // namespace Korvelsoft
