#include "framework/core/CoreSettings.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "framework/core/Core.h"
#include "framework/persistence/AESEncryption.h"

namespace Korvelsoft {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw CoreSettingsError("", path, reason);
}

void RequireObject(const nlohmann::json& json, const std::string& path, const std::set<std::string>& known) {
  if (!json.is_object()) Fail(path, std::string("expected an object, found ") + json.type_name());
  for (const auto& [name, value] : json.items())
    if (!known.contains(name)) Fail(path.empty() ? name : path + "." + name, "unknown field");
}

const nlohmann::json* Member(const nlohmann::json& json, const char* name) {
  auto it = json.find(name);
  return it == json.end() ? nullptr : &*it;
}

void ReadBool(const nlohmann::json& json, const std::string& prefix, const char* name, bool& out) {
  if (const auto* v = Member(json, name)) {
    if (!v->is_boolean()) Fail(prefix + name, std::string("expected a boolean, found ") + v->type_name());
    out = v->get<bool>();
  }
}

void ReadString(const nlohmann::json& json, const std::string& prefix, const char* name, std::string& out) {
  if (const auto* v = Member(json, name)) {
    if (!v->is_string()) Fail(prefix + name, std::string("expected a string, found ") + v->type_name());
    out = v->get<std::string>();
  }
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

void CoreSettings::ApplyTo(Core& core) const {
  core.save.Configure(secure, autoSaveInterval);
}

void from_json(const nlohmann::json& json, CoreSettings& settings) {
  RequireObject(json, "", {"autoSaveInterval", "secure"});
  if (const auto* v = Member(json, "autoSaveInterval")) {
    if (!v->is_number()) Fail("autoSaveInterval", std::string("expected a number, found ") + v->type_name());
    double seconds = v->get<double>();
    if (!std::isfinite(seconds) || seconds > std::numeric_limits<float>::max())
      Fail("autoSaveInterval", "must be a finite number of seconds");
    settings.autoSaveInterval = static_cast<float>(seconds);
  }
  if (const auto* secure = Member(json, "secure")) {
    const std::string p = "secure.";
    RequireObject(*secure, "secure",
                  {"key1", "key2", "compressed", "encrypted", "saveOnQuit", "backupSlots", "preferenceKey"});
    SecureStorageSettings& s = settings.secure;
    ReadString(*secure, p, "key1", s.key1);
    ReadString(*secure, p, "key2", s.key2);
    ReadBool(*secure, p, "compressed", s.compressed);
    ReadBool(*secure, p, "encrypted", s.encrypted);
    ReadBool(*secure, p, "saveOnQuit", s.saveOnQuit);
    if (const auto* v = Member(*secure, "backupSlots")) {
      if (!v->is_number_integer())
        Fail(p + "backupSlots", std::string("expected an integer, found ") + v->type_name());
      // Every slot is a whole copy of the save; a few are plenty.
      int64_t slots = v->get<int64_t>();
      if (slots < 0 || slots > 100)
        Fail(p + "backupSlots", "must be between 0 and 100, is " + std::to_string(slots));
      s.backupSlots = static_cast<int32_t>(slots);
    }
    ReadString(*secure, p, "preferenceKey", s.preferenceKey);
    if (IsBlank(s.preferenceKey)) Fail(p + "preferenceKey", "must not be empty");
  }
}

void ValidateCoreSettings(const CoreSettings& settings, const std::string& file,
                          const std::string& key1Source, const std::string& key2Source) {
  const SecureStorageSettings& s = settings.secure;
  if (!s.encrypted) return;
  if (IsBlank(s.key1)) throw CoreSettingsError(file, key1Source, "required when secure.encrypted is true");
  if (IsBlank(s.key2)) throw CoreSettingsError(file, key2Source, "required when secure.encrypted is true");
  std::string reason = AESEncryption::ValidateKeyTexts(s.key1, s.key2);
  if (!reason.empty()) {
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

  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's own message may quote the text near the error, which could be a key.
    throw CoreSettingsError(file, "", "not valid JSON (error at byte " + std::to_string(e.byte) + ")");
  }
  CoreSettings settings;
  try {
    from_json(json, settings);
  } catch (const CoreSettingsError& e) {
    throw CoreSettingsError(file, e.path, e.reason);
  }

  std::string key1Source = "secure.key1", key2Source = "secure.key2";
  if (const char* key1 = std::getenv(CoreSettings::KEY1_VARIABLE); key1 && *key1) {
    settings.secure.key1 = key1;
    key1Source = std::string(CoreSettings::KEY1_VARIABLE) + " (environment)";
  }
  if (const char* key2 = std::getenv(CoreSettings::KEY2_VARIABLE); key2 && *key2) {
    settings.secure.key2 = key2;
    key2Source = std::string(CoreSettings::KEY2_VARIABLE) + " (environment)";
  }
  ValidateCoreSettings(settings, file, key1Source, key2Source);
  return settings;
}

}  // namespace Korvelsoft
