#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/persistence/AESEncryption.h"
#include "framework/persistence/BaseSaveController.h"
#include "framework/persistence/SecureStorageSettings.h"
#include "framework/persistence/SerializableDictionary.h"

namespace Korvelsoft {

// All save entries in one dictionary, stored compressed and enciphered in the preference store
// (Engine::PlayerPrefs) under a ring of slots: base key, base key + "_1", ... + "_" + backupSlots.
// A save writes the slot after the current one and only then records it under base key +
// "_LastSlot", so the recorded slot always holds a complete save.
class SecureStorage : public BaseSaveController {
 public:
  using Dictionary = SerializableDictionary<std::string, std::string>;

  static constexpr const char* LOG_CATEGORY = "Save";
  static constexpr const char* SLOT_KEY = "_LastSlot";
  // Every save writes the framework's save version under this key, so a slot without it is not a
  // complete save.
  static constexpr const char* VERSION_KEY = "CoreVersion";
  static constexpr const char* MISSING_KEYS_MESSAGE =
      "Game Specific encryption key required, for each project open the Core asset and hit the AppKey "
      "button, save "
      "the generated key, then never touch it again!";

  explicit SecureStorage(const SecureStorageSettings& settings = {});
  // Saves once more when a keystore exists and saveOnQuit is set.
  ~SecureStorage() override;
  SecureStorage(const SecureStorage&) = delete;
  SecureStorage& operator=(const SecureStorage&) = delete;

  // Why the settings cannot serve (a negative backupSlots, unusable keys when encrypted), or an
  // empty text when they can. For the start-up check of the app's settings; never quotes a key.
  static std::string ValidateSettings(const SecureStorageSettings& settings);

  bool IsInitialized() const { return data.has_value(); }
  bool AreKeysSet() const;
  // The preference-store key of the current slot.
  std::string PreferenceKey() const;

  // Cipher set-up, then Load. Throws std::runtime_error when encrypted and a key is missing.
  void Initialize() override;
  // Reads the current slot. When it is not a complete save (missing, undecodable, cut short or
  // without the save version) while another slot of the ring holds one, the newest such slot is
  // loaded instead and the next save goes to the slot after it, over the damaged one: a damaged
  // slot never leads to the last good save being overwritten. When the preference store cannot
  // be read, the storage runs empty and refuses to save until a later Load succeeds.
  void Load();
  static std::optional<Dictionary> DeserializeData(const std::string& text, bool compressed,
                                                   const Engine::AesCbc* cipher);
  // The same read with the size limit, and why it gave none (empty error: the text was empty).
  static SerializationUtility::Decoded<Dictionary> DecodeData(const std::string& text, bool compressed,
                                                              const Engine::AesCbc* cipher, size_t maxBytes);
  // A dictionary read to its end that holds the save version: what every save writes.
  static bool IsCompleteSave(const Dictionary& dictionary);
  // Why `text` is not a complete save for this storage's settings, or an empty text when it is.
  std::string CheckSaveText(const std::string& text) const;

  // Writes the dictionary and the slot number in one commit; true when a slot was written. A
  // failed write leaves the storage marked changed, so the next save tries again.
  bool Save(bool useBackup) override;
  // Deletes every slot of the ring and the slot number, and empties the dictionary: a cleared
  // save leaves no older progress behind to be mistaken for damage.
  void ClearSave();
  // The preference-store key of the slot the last Load took its data from (the current slot,
  // unless it was damaged and an older one was loaded).
  std::string LoadedSlotKey() const;

  int32_t GetInt(std::string_view key, int32_t defaultValue) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;

  int32_t GetCurrentSlot(const std::string& saveKey) const;
  void SetCurrentSlot(const std::string& saveKey, int32_t slot);
  int32_t GetNextSlot(const std::string& saveKey) const;
  std::string GetCurrentSlotKey(const std::string& key) const;
  std::string GetNextSlotKey(const std::string& key) const;
  // The base key for n <= 0, else base key + "_" + n.
  static std::string SlotKey(const std::string& key, int32_t slot);
  // maxSaveBytes as a size (a value below 1 allows nothing).
  size_t MaxBytes() const { return maxSaveBytes > 0 ? static_cast<size_t>(maxSaveBytes) : 0; }

  // Settings, as constructed.
  std::string key1;
  std::string key2;
  bool compressed;
  bool encrypted;
  bool saveOnQuit;
  int32_t backupSlots;
  int64_t maxSaveBytes;
  // Run-time state.
  std::unique_ptr<AESEncryption> keystore;
  std::string preferenceKey;
  bool hasChanged = false;
  std::optional<Dictionary> data;

 private:
  const Engine::AesCbc* Cipher() const { return encrypted && keystore ? keystore->Cipher() : nullptr; }
  // Slots in the ring; a negative backupSlots counts as none.
  int32_t RingSize() const { return (backupSlots > 0 ? backupSlots : 0) + 1; }
  void LoadSlots();
  bool CheckLoaded(std::string_view operation, std::string_view key) const;
  // The ring slot (0 ... backupSlots) a stored slot number stands for.
  int32_t RingSlot(int32_t stored) const;
  int32_t SlotToWrite() const;

  bool _readFailed = false;
  // The slot loaded instead of a damaged current one; the next save goes to the slot after it.
  std::optional<int32_t> _fallbackSlot;
};

}  // namespace Korvelsoft
