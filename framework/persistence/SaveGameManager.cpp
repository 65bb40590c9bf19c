/*
 * Runs the save cycle: a dirty handler's section is wrapped and put into `secure`, and on loading
 * it is looked up there by key and handed back. CreateOrLoadSaveData is the usual start, since it
 * fills the storage, enables saving and arms the timer. Handlers may register before or after it:
 * early ones wait in the list, late ones get their section at registration. The handlers own the
 * live data; the storage sees their changes only when SaveGame collects them.
 */
#include "framework/persistence/SaveGameManager.h"

#include "framework/logging/DevLog.h"
#include "framework/persistence/SaveDataExtensions.h"
#include "platform/engine/FrameCounters.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Korvelsoft {

SaveGameManager::SaveGameManager(const SecureStorageSettings& storage, float autoSaveInterval)
    : secure(storage), autoSaveInterval(autoSaveInterval) {}

void SaveGameManager::Configure(const SecureStorageSettings& storage, float interval) {
  secure.key1 = storage.key1;
  secure.key2 = storage.key2;
  secure.compressed = storage.compressed;
  secure.encrypted = storage.encrypted;
  secure.saveOnQuit = storage.saveOnQuit;
  secure.backupSlots = storage.backupSlots;
  secure.preferenceKey = storage.preferenceKey;
  autoSaveInterval = interval;
}

// Real time: the game's time scale must not stretch the interval.
float SaveGameManager::Now() {
  return Engine::Time::realtimeSinceStartup();
}

void SaveGameManager::ArmTimer() {
  // With the interval at 120 and the clock at 300 seconds, the next automatic save falls due after
  // 420.
  if (autoSaveInterval > 1.0f) _nextAutoSaveTime = Now() + autoSaveInterval;
}

std::optional<SaveDataWrapper> SaveGameManager::StoredWrapper(const std::string& key) {
  return secure.GetObject<SaveDataWrapper>(key, std::nullopt);
}

void SaveGameManager::RegisterSaveGameHandler(ISaveDataHandler& handler) {
  const std::string key = handler.SaveDataKey();
  // Reload iterates `_dataHandlers` itself, not a copy; an emplace_back during that loop could
  // reallocate the vector under it.
  if (_isReloading) {
    DevLog::LogError(key, "RegisterSaveGameHandler not allowed to be called during Reload / ReloadSaveData");
    return;
  }
  bool replaced = false;
  for (auto& [k, h] : _dataHandlers)
    if (k == key) {
      h = &handler;
      replaced = true;
      break;
    }
  if (!replaced) _dataHandlers.emplace_back(key, &handler);

  if (secure.IsInitialized()) {
    std::optional<SaveDataWrapper> stored = StoredWrapper(key);
    // The pointer refers to the local `stored`, so a handler must copy what it wants to keep.
    SaveDataExtensions::CreateOrLoadSaveData(handler, stored ? &*stored : nullptr);
  }
}

void SaveGameManager::CreateOrLoadSaveData(bool skipReload) {
  if (skipReload && secure.IsInitialized()) return;
  secure.Initialize();
  // A handler may register another while it loads; that one loads at its registration.
  const auto handlers = _dataHandlers;
  for (const auto& [key, handler] : handlers) {
    std::optional<SaveDataWrapper> stored = StoredWrapper(key);
    SaveDataExtensions::CreateOrLoadSaveData(*handler, stored ? &*stored : nullptr);
  }
  // Reached only once every handler has its section: if one throws during the first load, saving
  // stays disabled.
  _enableSaveGame = true;
  ArmTimer();
}

void SaveGameManager::Reload() {
  DevLog::Log(LOG_CATEGORY, "Reloading");
  secure.Load();
  _isReloading = true;
  try {
    for (const auto& [key, handler] : _dataHandlers) {
      std::optional<SaveDataWrapper> stored = StoredWrapper(key);
      handler->ReloadSaveDataWrapper(stored ? &*stored : nullptr);
    }
  } catch (...) {
    // A failing handler must not leave registration refused for the rest of the run.
    _isReloading = false;
    throw;
  }
  _isReloading = false;
}

bool SaveGameManager::SaveGame() {
  if (!_enableSaveGame) {
    DevLog::LogWarning(LOG_CATEGORY, "SaveData called while disabled, ignoring");
    return false;
  }
  ++Engine::FrameCounters::saves;
  std::string report;
  for (const auto& [key, handler] : _dataHandlers) {
    std::optional<SaveDataWrapper> wrapper = SaveDataExtensions::GetSaveDataWrapper(*handler);
    // A clean handler and one without text are both passed over, which leaves their earlier stored
    // section as it is.
    if (!wrapper || !wrapper->data) continue;
    report += "Update SaveData for '" + key + "',\n";
    secure.SetObject(key, *wrapper);
  }
  DevLog::Log(LOG_CATEGORY, report);
  // Set on every save, which marks the storage changed: a save that failed is retried by the next.
  secure.SetInt(SAVEKEY_COREVERSION, CurrentVersion);
  // Armed before the write, so a save that fails waits a full interval instead of being tried
  // again every frame.
  ArmTimer();
  return secure.Save(true);
}

void SaveGameManager::HandleAutoSave() {
  // TIMER_OFF is the largest float, so an unarmed timer never satisfies this comparison.
  if (Now() > _nextAutoSaveTime) SaveGame();
}

void SaveGameManager::RestartAutoSaveTimer() {
  ArmTimer();
}

void SaveGameManager::ClearSave() {
  secure.ClearSave();
}

std::string SaveGameManager::ExportSaveData() {
  // The result is not needed: when nothing is written, the text already in the current slot is
  // returned.
  SaveGame();
  return Engine::PlayerPrefs::GetString(secure.PreferenceKey());
}

bool SaveGameManager::ImportSaveData(const std::string& text, std::string* error) {
  // The cipher must be set up before the text can be checked; a storage not yet loaded is
  // initialized for it (it has no unsaved changes to lose).
  if (!secure.IsInitialized()) secure.Initialize();
  const std::string problem = secure.CheckSaveText(text);
  if (!problem.empty()) {
    DevLog::LogError(LOG_CATEGORY, "ImportSaveData refused: " + problem + "; the current save is kept");
    if (error) *error = problem;
    return false;
  }
  Engine::PlayerPrefs::SetString(secure.PreferenceKey(), text);
  // Must be false: the storage is initialized by now, so skipReload would return before reading
  // the new text.
  CreateOrLoadSaveData(false);
  return true;
}

void SaveGameManager::Checkpoint() {
  try {
    Engine::PlayerPrefs::Checkpoint();
  } catch (const std::exception& e) {
    DevLog::LogException(LOG_CATEGORY, e);
  }
}

int32_t SaveGameManager::GetCoreVersion() {
  return secure.GetInt(SAVEKEY_COREVERSION, 0);
}

void SaveGameManager::SetCoreVersion(int32_t version) {
  // Changes only the dictionary in memory, and the next SaveGame sets CurrentVersion over it.
  secure.SetInt(SAVEKEY_COREVERSION, version);
}

}  // namespace Korvelsoft
