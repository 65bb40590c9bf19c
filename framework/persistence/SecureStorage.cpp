/*
 * Keeps the save entries as text in one dictionary in memory and moves it as a whole to and from a
 * slot of the preference store. Initialize sets up the cipher and calls Load, which gives `data` a
 * value even when no slot was readable; before that, setters are refused and getters return the
 * default. Setters only mark the storage changed, and Save does the encoding and writing.
 * `_fallbackSlot` and `_readFailed` carry the outcome of a load to the next save: the first
 * redirects it, the second blocks it.
 */
#include "framework/persistence/SecureStorage.h"

#include <stdexcept>

#include "platform/prefs/PlayerPrefs.h"

namespace Korvelsoft {
namespace {

// Empty text counts as blank too, since the loop then finds nothing to object to.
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
      maxSaveBytes(settings.maxSaveBytes),
      preferenceKey(settings.preferenceKey) {}

SecureStorage::~SecureStorage() {
  if (!keystore || !saveOnQuit) return;
  // An exception that leaves a destructor ends the program, so a failing last save is only logged.
  try {
    Save(true);
  } catch (const std::exception& e) {
    DevLog::LogException(LOG_CATEGORY, e);
  }
}

bool SecureStorage::AreKeysSet() const {
  return !IsBlank(key1) && !IsBlank(key2);
}

// The checks run in order and only the first problem is reported; the key texts matter only when
// encryption is on.
std::string SecureStorage::ValidateSettings(const SecureStorageSettings& settings) {
  if (settings.backupSlots < 0)
    return "backupSlots is " + std::to_string(settings.backupSlots) + "; it must be 0 or more";
  if (settings.preferenceKey.empty()) return "preferenceKey is empty";
  if (settings.maxSaveBytes < 1024)
    return "maxSaveBytes is " + std::to_string(settings.maxSaveBytes) + "; it must be 1024 or more";
  if (settings.encrypted) return AESEncryption::ValidateKeyTexts(settings.key1, settings.key2);
  return {};
}

std::string SecureStorage::PreferenceKey() const {
  return GetCurrentSlotKey(preferenceKey);
}

void SecureStorage::Initialize() {
  if (encrypted) {
    keystore = std::make_unique<AESEncryption>();
    // Thrown before Load, so a first Initialize without keys leaves `data` unset and the setters
    // refused.
    if (!AreKeysSet()) throw std::runtime_error(MISSING_KEYS_MESSAGE);
    if (!keystore->LoadData(key1, key2)) DevLog::LogWarning(LOG_CATEGORY, "Could not load data");
  }
  Load();
}

std::optional<SecureStorage::Dictionary> SecureStorage::DeserializeData(const std::string& text,
                                                                        bool compressed,
                                                                        const Engine::AesCbc* cipher) {
  return DecodeData(text, compressed, cipher, SerializationUtility::DEFAULT_MAX_BYTES).value;
}

SerializationUtility::Decoded<SecureStorage::Dictionary> SecureStorage::DecodeData(const std::string& text,
                                                                                   bool compressed,
                                                                                   const Engine::AesCbc* cipher,
                                                                                   size_t maxBytes) {
  // Empty text is the normal state of a slot never written, so it gives no value, no error and no
  // log entry.
  if (text.empty()) return {};
  try {
    return SerializationUtility::DecodeFromBase64<Dictionary>(text, compressed, cipher, maxBytes);
  } catch (const std::exception& e) {
    DevLog::LogError(LOG_CATEGORY, std::string("DeserializeData error: ") + e.what());
    return {std::nullopt, e.what()};
  }
}

bool SecureStorage::IsCompleteSave(const Dictionary& dictionary) {
  // Both tests are needed: a dictionary that was cut short may already contain the version entry.
  return dictionary.ReadComplete() && dictionary.ContainsKey(VERSION_KEY);
}

namespace {

// What is wrong with a slot's read, as the end of "Save slot N ...".
std::string Problem(const std::string& text, const SerializationUtility::Decoded<SecureStorage::Dictionary>& read) {
  // Each test relies on the ones before it, and the last answer is what remains. Call it only for
  // a read that is not a complete save, or it reports a missing version that is there.
  if (text.empty()) return "is missing";
  if (!read.value) return "could not be read (" + (read.error.empty() ? "no dictionary in it" : read.error) + ")";
  if (!read.value->ReadComplete()) return "could not be read to its end";
  return "holds no save version";
}

}  // namespace

std::string SecureStorage::CheckSaveText(const std::string& text) const {
  if (text.empty()) return "the text is empty";
  // With encryption on, the keystore must exist by now, since Cipher() gives null without it.
  auto read = DecodeData(text, compressed, Cipher(), MaxBytes());
  if (read.value && IsCompleteSave(*read.value)) return {};
  return "the save " + Problem(text, read);
}

void SecureStorage::Load() {
  // The previous load's outcome is dropped first, so a fallback slot or a read failure from it
  // cannot steer later saves.
  data.reset();
  _readFailed = false;
  _fallbackSlot.reset();
  try {
    LoadSlots();
  } catch (const std::exception& e) {
    // The store could not be read. Run on an empty dictionary, but write nothing until a load
    // succeeds: a save now would rotate over the slots we could not read.
    DevLog::LogException(LOG_CATEGORY, e);
    // An empty dictionary rather than none: the getters and setters go on working while
    // `_readFailed` holds back the writing.
    data.emplace();
    _fallbackSlot.reset();
    _readFailed = true;
  }
}

int32_t SecureStorage::RingSlot(int32_t stored) const {
  // With 3 backup slots the ring has 4: a stored 7 stands for slot 3, and a stored -2 for slot 0.
  return stored <= 0 ? 0 : stored % RingSize();
}

void SecureStorage::LoadSlots() {
  const int32_t stored = GetCurrentSlot(preferenceKey);
  // Read under the stored number itself, not its ring slot: after backupSlots was lowered, a
  // stored 5 may still name a real save outside a ring of 4.
  const std::string text = Engine::PlayerPrefs::GetString(SlotKey(preferenceKey, stored));
  auto current = DecodeData(text, compressed, Cipher(), MaxBytes());
  if (current.value && IsCompleteSave(*current.value)) {
    data = std::move(current.value);
    return;
  }
  // The current slot is missing or damaged. A missing one in a store whose other slots are empty
  // too is a new (or cleared) save; otherwise the older slots still hold complete saves: take the
  // newest that reads, or the next saves would rotate over them.
  const int32_t ring = RingSize();
  const int32_t from = RingSlot(stored);
  const bool inRing = stored < ring;  // a number beyond the ring names no slot of it
  bool otherText = false;
  // Walks from newer to older. In a ring of 4 with slot 1 current, the order is 0, 3, 2, leaving
  // out the slot already tried. With a stored 7 nothing in the ring has been tried yet, so it
  // starts at 3 and goes on to 2, 1, 0.
  for (int32_t back = inRing ? 1 : 0; back < ring; ++back) {
    // The remainder of a negative number is negative in C++, hence the added ring: 1 - 3 gives -2,
    // then 2.
    const int32_t slot = ((from - back) % ring + ring) % ring;
    const std::string older = Engine::PlayerPrefs::GetString(SlotKey(preferenceKey, slot));
    if (older.empty()) continue;
    otherText = true;
    auto read = DecodeData(older, compressed, Cipher(), MaxBytes());
    if (read.value && IsCompleteSave(*read.value)) {
      DevLog::LogError(LOG_CATEGORY, "Save slot " + std::to_string(stored) + " " + Problem(text, current) +
                                         ", loading slot " + std::to_string(slot));
      data = std::move(read.value);
      // Remembered because the recorded slot number still names the damaged slot; SlotToWrite and
      // LoadedSlotKey look here first.
      _fallbackSlot = slot;
      return;
    }
  }
  // Silent when every slot is empty, as a new or cleared save is no fault.
  if (!text.empty() || otherText)
    DevLog::LogError(LOG_CATEGORY, "Save slot " + std::to_string(stored) + " " + Problem(text, current) +
                                       ", and no other slot holds a complete save");
  // What the current slot held up to its damage is still better than nothing.
  if (current.value)
    data = std::move(current.value);
  else
    data.emplace();
}

int32_t SecureStorage::SlotToWrite() const {
  // If slot 1 was damaged and slot 0 was loaded, this gives 1: the damaged slot is rewritten and
  // slot 0 survives. Counting on from the recorded slot would give 2 and leave the damaged one in
  // the ring.
  if (_fallbackSlot) return (*_fallbackSlot + 1) % RingSize();
  return GetNextSlot(preferenceKey);
}

std::string SecureStorage::LoadedSlotKey() const {
  return _fallbackSlot ? SlotKey(preferenceKey, *_fallbackSlot) : PreferenceKey();
}

bool SecureStorage::Save(bool useBackup) {
  if (!hasChanged || !data) return false;
  if (_readFailed) {
    DevLog::LogError(LOG_CATEGORY, "Save skipped, the stored save could not be read");
    return false;
  }
  hasChanged = false;
  const std::string text = SerializationUtility::SerializeToBase64(*data, compressed, Cipher(), MaxBytes());
  if (IsBlank(text)) {
    DevLog::LogError(LOG_CATEGORY, "Save skipped due to previous error");
    return false;
  }
  try {
    // A save without rotation rewrites the base slot and records it. The slot and its number go
    // in one commit: after a crash they never disagree.
    const int32_t slot = useBackup ? SlotToWrite() : 0;
    Engine::PlayerPrefs::SetString(SlotKey(preferenceKey, slot), text);
    Engine::PlayerPrefs::SetInt(preferenceKey + SLOT_KEY, slot);
    Engine::PlayerPrefs::Flush();
    // Dropped only after the flush has succeeded, so that a retry after a failure aims at the same
    // slot again.
    _fallbackSlot.reset();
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
    // Read before the slot number is deleted below, as it may name a slot the loop does not reach.
    const int32_t stored = GetCurrentSlot(preferenceKey);
    for (int32_t slot = 0; slot < RingSize(); ++slot) Engine::PlayerPrefs::DeleteKey(SlotKey(preferenceKey, slot));
    if (stored >= RingSize()) Engine::PlayerPrefs::DeleteKey(SlotKey(preferenceKey, stored));
    Engine::PlayerPrefs::DeleteKey(preferenceKey + SLOT_KEY);
  } catch (const std::exception& e) {
    DevLog::LogException(LOG_CATEGORY, e);
  }
  _fallbackSlot.reset();
  if (data) {
    data->Clear();
    // Without this the next Save, including the one in the destructor, could write the emptied
    // dictionary as a new slot.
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
  // Not loaded and not found are treated alike, and neither is logged, unlike a set before
  // loading.
  const std::string* text = data ? data->Find(std::string(key)) : nullptr;
  if (!text) return defaultValue;
  try {
    return Engine::ParseXmlInt32(*text);
  } catch (const Engine::CodecError&) {
    // An entry whose text is not an integer reads as the default, just like an absent one.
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
  // Set even when the value equals the old one; SaveGame relies on this by setting the same
  // version every time.
  hasChanged = true;
}

int32_t SecureStorage::GetCurrentSlot(const std::string& saveKey) const {
  // With no number recorded the base slot is current, so the first rotating save goes to slot 1 if
  // there are backup slots.
  return Engine::PlayerPrefs::GetInt(saveKey + SLOT_KEY, 0);
}

void SecureStorage::SetCurrentSlot(const std::string& saveKey, int32_t slot) {
  Engine::PlayerPrefs::SetInt(saveKey + SLOT_KEY, slot);
  Engine::PlayerPrefs::Flush();
}

// In a ring of 4, slot 0 is followed by 1 and slot 3 by 0; with no backup slots the ring is 1 and
// the result is always 0.
int32_t SecureStorage::GetNextSlot(const std::string& saveKey) const {
  // Truncating remainder, as the platform computes it: a stored -2 gives -1, which names the base
  // key. In 64 bits: a stored int maximum must not overflow.
  return static_cast<int32_t>((static_cast<int64_t>(GetCurrentSlot(saveKey)) + 1) % RingSize());
}

std::string SecureStorage::GetCurrentSlotKey(const std::string& key) const {
  return SlotKey(key, GetCurrentSlot(key));
}

std::string SecureStorage::GetNextSlotKey(const std::string& key) const {
  return SlotKey(key, GetNextSlot(key));
}

std::string SecureStorage::SlotKey(const std::string& key, int32_t slot) {
  // The base slot has no suffix: for the key "save", slots 0 and -1 both give "save", and slot 2
  // gives "save_2".
  return slot <= 0 ? key : key + "_" + std::to_string(slot);
}

}  // namespace Korvelsoft
