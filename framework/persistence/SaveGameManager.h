#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "framework/persistence/ISaveDataHandler.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SecureStorage.h"
#include "framework/persistence/SecureStorageSettings.h"

namespace Korvelsoft {

// The save game: one section per registered handler, each stored in the secure storage as a
// SaveDataWrapper under the handler's key, with the framework's save version beside them. Saves
// on a timer, on pause and quit (driven by Core) and on request. Main thread only.
//
// Handlers are held by reference: a handler must outlive the manager (they are assets and
// services, which live as long as Core).
class SaveGameManager {
 public:
  static constexpr const char* LOG_CATEGORY = "SaveManager";
  static constexpr const char* SAVEKEY_COREVERSION = SecureStorage::VERSION_KEY;
  static constexpr int32_t CurrentVersion = 1;
  // The timer's value while it is not armed.
  static constexpr float TIMER_OFF = std::numeric_limits<float>::max();

  explicit SaveGameManager(const SecureStorageSettings& storage = {}, float autoSaveInterval = 120.0f);
  SaveGameManager(const SaveGameManager&) = delete;
  SaveGameManager& operator=(const SaveGameManager&) = delete;

  // Takes the storage settings over; only before the storage is loaded.
  void Configure(const SecureStorageSettings& storage, float autoSaveInterval);

  // A handler registered under a key already taken replaces the earlier one in its place. Once
  // the storage is loaded the handler gets its section at once. Refused during Reload.
  void RegisterSaveGameHandler(ISaveDataHandler& handler);
  // Loads the storage and hands every handler its section, enables saving and arms the timer.
  // With skipReload it does nothing when the storage is already loaded.
  void CreateOrLoadSaveData(bool skipReload);
  // Re-reads the storage, dropping unsaved changes, and hands every handler its section again.
  void Reload();
  // Writes every dirty handler's section and the save version; true when a slot was written.
  bool SaveGame();
  // Every frame: saves once the timer has run out.
  void HandleAutoSave();
  void RestartAutoSaveTimer();
  // Deletes the stored save, every slot of it; the handlers keep what they hold.
  void ClearSave();
  // Saves, then returns the stored text of the slot just written (empty when there is none).
  std::string ExportSaveData();
  // Replaces the stored save with `text` and loads every handler from it. A text that is not a
  // complete save for this storage's settings (empty, larger than maxSaveBytes allows, not
  // decodable, cut short, without the save version) is refused, logged, and changes nothing:
  // taking it would hand every handler new data, which the next save would write over every
  // slot. True when the text was taken; otherwise `error`, when given, says why.
  bool ImportSaveData(const std::string& text, std::string* error = nullptr);
  // Moves what the store has committed into its main file, so that a copy of that file alone
  // holds every save. For the quiet moments (pause, quit, a level's end), never inside a save.
  // Failures are logged.
  void Checkpoint();

  int32_t GetCoreVersion();
  void SetCoreVersion(int32_t version);

  bool EnableSaveGame() const { return _enableSaveGame; }
  void SetEnableSaveGame(bool enable) { _enableSaveGame = enable; }
  // The preference-store key of the storage's current slot.
  std::string PreferenceKey() const { return secure.PreferenceKey(); }

  bool isReloading() const { return _isReloading; }
  float nextAutoSaveTime() const { return _nextAutoSaveTime; }
  // Registered handlers by key, in order of first registration.
  const std::vector<std::pair<std::string, ISaveDataHandler*>>& dataHandlers() const { return _dataHandlers; }

  SecureStorage secure;
  // Seconds between automatic saves; 1 or less turns the timer off.
  float autoSaveInterval = 120.0f;

 private:
  static float Now();
  void ArmTimer();
  std::optional<SaveDataWrapper> StoredWrapper(const std::string& key);

  std::vector<std::pair<std::string, ISaveDataHandler*>> _dataHandlers;
  bool _enableSaveGame = false;
  bool _isReloading = false;
  float _nextAutoSaveTime = TIMER_OFF;
};

}  // namespace Korvelsoft
