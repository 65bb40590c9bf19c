#include "framework/persistence/SecureStorage.h"

#include <stdexcept>

#include "platform/prefs/PlayerPrefs.h"

namespace Korvelsoft {
namespace {

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  return true;
}

}  // namespace

SecureStorage::SecureStorage(const SecureStorageSettings& settings)
    : key1(settings.key1),
      key2(settings.key2),
      compressed(settings.compressed),
      encrypted(settings.encrypted),
      saveOnQuit(settings.saveOnQuit),
      backupSlots(settings.backupSlots),
      preferenceKey(settings.preferenceKey) {}

SecureStorage::~SecureStorage() {
  if (!keystore || !saveOnQuit) return;
  try {
    Save(true);
  } catch (const std::exception& e) {
    DevLog::LogException(LOG_CATEGORY, e);
  }
}

bool SecureStorage::AreKeysSet() const {
  return !IsBlank(key1) && !IsBlank(key2);
}

std::string SecureStorage::ValidateSettings(const SecureStorageSettings& settings) {
  if (settings.backupSlots < 0)
    return "backupSlots is " + std::to_string(settings.backupSlots) + "; it must be 0 or more";
  if (settings.preferenceKey.empty()) return "preferenceKey is empty";
  if (settings.encrypted) return AESEncryption::ValidateKeyTexts(settings.key1, settings.key2);
  return {};
}

std::string SecureStorage::PreferenceKey() const {
  return GetCurrentSlotKey(preferenceKey);
}

void SecureStorage::Initialize() {
  if (encrypted) {
    keystore = std::make_unique<AESEncryption>();
    if (!AreKeysSet()) throw std::runtime_error(MISSING_KEYS_MESSAGE);
    if (!keystore->LoadData(key1, key2)) DevLog::LogWarning(LOG_CATEGORY, "Could not load data");
  }
  Load();
}

std::optional<SecureStorage::Dictionary> SecureStorage::DeserializeData(const std::string& text,
                                                                        bool compressed,
                                                                        const Engine::AesCbc* cipher) {
  if (text.empty()) return std::nullopt;
  try {
    return SerializationUtility::DeserializeFromBase64<Dictionary>(text, std::nullopt, compressed, cipher);
  } catch (const std::exception& e) {
    DevLog::LogError(LOG_CATEGORY, std::string("DeserializeData error: ") + e.what());
    return std::nullopt;
  }
}

void SecureStorage::Load() {
  data.reset();
  _readFailed = false;
  try {
    LoadSlots();
  } catch (const std::exception& e) {
    // The store could not be read. Run on an empty dictionary, but write nothing until a load
    // succeeds: a save now would rotate over the slots we could not read.
    DevLog::LogException(LOG_CATEGORY, e);
    data.emplace();
    _readFailed = true;
  }
}

void SecureStorage::LoadSlots() {
  const int32_t stored = GetCurrentSlot(preferenceKey);
  const std::string text = Engine::PlayerPrefs::GetString(SlotKey(preferenceKey, stored));
  data = DeserializeData(text, compressed, Cipher());
  if (!data && !IsBlank(text)) {
    // The current slot is damaged. Its older neighbours still hold complete saves; take the newest
    // that reads, or the next save would soon rotate over them.
    const int32_t current = stored > 0 ? stored : 0;
    const int32_t ring = RingSize();
    for (int32_t back = 1; back < ring && !data; ++back) {
      int32_t slot = ((current - back) % ring + ring) % ring;
      data =
          DeserializeData(Engine::PlayerPrefs::GetString(SlotKey(preferenceKey, slot)), compressed, Cipher());
      if (data)
        DevLog::LogError(LOG_CATEGORY, "Save slot " + std::to_string(current) +
                                           " could not be read, loading slot " + std::to_string(slot));
    }
    if (!data)
      DevLog::LogError(LOG_CATEGORY, "Save slot " + std::to_string(current) +
                                         " could not be read, no older slot could be read either");
  }
  if (!data) data.emplace();
}

bool SecureStorage::Save(bool useBackup) {
  if (!hasChanged || !data) return false;
  if (_readFailed) {
    DevLog::LogError(LOG_CATEGORY, "Save skipped, the stored save could not be read");
    return false;
  }
  hasChanged = false;
  const std::string text = SerializationUtility::SerializeToBase64(*data, compressed, Cipher());
  if (IsBlank(text)) {
    DevLog::LogError(LOG_CATEGORY, "Save skipped due to previous error");
    return false;
  }
  try {
    // A save without rotation rewrites the base slot and records it.
    const int32_t slot = useBackup ? GetNextSlot(preferenceKey) : 0;
    Engine::PlayerPrefs::SetString(SlotKey(preferenceKey, slot), text);
    Engine::PlayerPrefs::Flush();
    SetCurrentSlot(preferenceKey, slot);
    return true;
  } catch (const std::exception& e) {
    DevLog::LogException(LOG_CATEGORY, e);
    // Nothing durable was recorded as the current save: try again at the next save.
    hasChanged = true;
    return false;
  }
}

void SecureStorage::ClearSave() {
  try {
    Engine::PlayerPrefs::DeleteKey(GetCurrentSlotKey(preferenceKey));
  } catch (const std::exception& e) {
    DevLog::LogException(LOG_CATEGORY, e);
  }
  if (data) {
    data->Clear();
    hasChanged = false;
  }
}

bool SecureStorage::CheckLoaded(std::string_view operation, std::string_view key) const {
  if (data) return true;
  DevLog::LogError(LOG_CATEGORY, std::string(operation) + " of '" + std::string(key) +
                                     "' before the storage was loaded, ignored");
  return false;
}

int32_t SecureStorage::GetInt(std::string_view key, int32_t defaultValue) {
  const std::string* text = data ? data->Find(std::string(key)) : nullptr;
  if (!text) return defaultValue;
  try {
    return Engine::ParseXmlInt32(*text);
  } catch (const Engine::CodecError&) {
    return defaultValue;
  }
}

std::string SecureStorage::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* text = data ? data->Find(std::string(key)) : nullptr;
  return text ? *text : std::string(defaultValue);
}

void SecureStorage::SetInt(std::string_view key, int32_t value) {
  SetString(key, std::to_string(value));
}

void SecureStorage::SetString(std::string_view key, std::string_view value) {
  if (!CheckLoaded("SetString", key)) return;
  data->Set(std::string(key), std::string(value));
  hasChanged = true;
}

int32_t SecureStorage::GetCurrentSlot(const std::string& saveKey) const {
  return Engine::PlayerPrefs::GetInt(saveKey + SLOT_KEY, 0);
}

void SecureStorage::SetCurrentSlot(const std::string& saveKey, int32_t slot) {
  Engine::PlayerPrefs::SetInt(saveKey + SLOT_KEY, slot);
  Engine::PlayerPrefs::Flush();
}

int32_t SecureStorage::GetNextSlot(const std::string& saveKey) const {
  // Truncating remainder, as the platform computes it: a stored -2 gives -1, which names the base key.
  return (GetCurrentSlot(saveKey) + 1) % RingSize();
}

std::string SecureStorage::GetCurrentSlotKey(const std::string& key) const {
  return SlotKey(key, GetCurrentSlot(key));
}

std::string SecureStorage::GetNextSlotKey(const std::string& key) const {
  return SlotKey(key, GetNextSlot(key));
}

std::string SecureStorage::SlotKey(const std::string& key, int32_t slot) {
  return slot <= 0 ? key : key + "_" + std::to_string(slot);
}

}  // namespace Korvelsoft
