#include "game/level/SaveGameSystem.h"

#include "framework/core/Core.h"
#include "framework/logging/DevLog.h"
#include "framework/persistence/SaveDataWrapper.h"

namespace Pitfray {
namespace {

template <class T>
void Bind(Engine::Assets& assets, const char* name, Engine::Reference<T>& reference, T newPlayerValue) {
  const bool declared = assets.Contains(name);
  Engine::Variable<T>& variable = assets.Variable<T>(name);
  if (!declared) variable.Initialize(newPlayerValue);
  reference = &variable;
}

}  // namespace

void SaveGameSystem::BindVariables(Engine::Assets& assets) {
  const SaveData newPlayer;
  Bind(assets, PLAYER_GOLD, playerGold, newPlayer.playerGold);
  Bind(assets, LEVEL_INDEX, levelIndex, newPlayer.levelIndex);
  Bind(assets, FIRST_TIME_USER, firstTimeUser, newPlayer.firstTimeUser);
  Bind(assets, TOTAL_LEVELS_PLAYED, totalLevelsPlayed, newPlayer.totalLevelsPlayed);
}

void SaveGameSystem::Initialize() {
  Korvelsoft::Core* core = Korvelsoft::Core::Instance();
  if (!core) {
    Korvelsoft::DevLog::LogError(LOG_CATEGORY, "SaveGameSystem cannot register: no Core is running");
    return;
  }
  core->save.RegisterSaveGameHandler(*this);
}

void SaveGameSystem::CreateNewSaveData() {
  // The variables keep their initial values; the next save collects whatever they hold then.
  _saveData = SaveData{};
}

std::optional<std::string> SaveGameSystem::GetSaveData() {
  CollectAllSaveData();
  return _saveData.ToJson();
}

void SaveGameSystem::LoadSaveDataWrapper(const Korvelsoft::SaveDataWrapper& loaded) {
  try {
    _saveData = SaveData::FromJson(loaded.data.value_or(""));
  } catch (const std::exception& e) {
    Korvelsoft::DevLog::LogError(
        LOG_CATEGORY, std::string("The stored game save could not be read, starting a new one: ") + e.what());
    CreateNewSaveData();
    return;
  }
  if (_saveData.playerGold < 0) {
    // Only the total is wrong: keep the rest, or the player would replay the tutorial.
    Korvelsoft::DevLog::LogError(LOG_CATEGORY, "The stored coin total " + std::to_string(_saveData.playerGold) +
                                                   " is negative; it reads as 0");
    _saveData.playerGold = 0;
  }
  PopulateValuesFromSaveData();
}

void SaveGameSystem::CollectAllSaveData() {
  SaveData record;
  record.playerGold = playerGold.Value();
  record.levelIndex = levelIndex.Value();
  record.firstTimeUser = firstTimeUser.Value();
  record.totalLevelsPlayed = totalLevelsPlayed.Value();
  _saveData = record;
}

void SaveGameSystem::PopulateValuesFromSaveData() {
  // In this order; each assignment notifies that variable's listeners. From a copy: a listener
  // that saves would rebuild _saveData from the variables not yet assigned.
  const SaveData record = _saveData;
  playerGold.SetValue(record.playerGold);
  levelIndex.SetValue(record.levelIndex);
  firstTimeUser.SetValue(record.firstTimeUser);
  totalLevelsPlayed.SetValue(record.totalLevelsPlayed);
}

}  // namespace Pitfray
