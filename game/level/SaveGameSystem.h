#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/persistence/AlwaysSavedSection.h"
#include "game/level/SaveData.h"
#include "platform/vars/Assets.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

// The game's save section: copies the four saved shared variables into a SaveData record when
// the save game manager collects the sections, and back when the section is loaded.
class SaveGameSystem : public Korvelsoft::AlwaysSavedSection {
 public:
  static constexpr const char* SAVE_KEY = "SaveData";
  static constexpr int32_t SAVE_VERSION = 1;
  static constexpr const char* LOG_CATEGORY = "Game";
  // The shared variables' names in the assets registry.
  static constexpr const char* PLAYER_GOLD = "playerGold";
  static constexpr const char* LEVEL_INDEX = "levelIndex";
  static constexpr const char* FIRST_TIME_USER = "firstTimeUser";
  static constexpr const char* TOTAL_LEVELS_PLAYED = "totalLevelsPlayed";

  Engine::Reference<int> playerGold;
  Engine::Reference<int> levelIndex;
  Engine::Reference<bool> firstTimeUser;
  Engine::Reference<int> totalLevelsPlayed;

  // Binds the four references to the registry's variables. A variable the registry does not
  // hold yet (no designer value was declared) starts at the new-player value.
  void BindVariables(Engine::Assets& assets);

  // Registers with the running Core's save game manager; once its storage is loaded, that loads
  // the stored section into the variables at once.
  void Initialize();

  std::string SaveDataKey() const override { return SAVE_KEY; }
  int32_t SaveDataVersion() const override { return SAVE_VERSION; }
  void CreateNewSaveData() override;
  std::optional<std::string> GetSaveData() override;
  // A section that is empty or not SaveData JSON is logged and treated as no section, like the
  // framework's own services do: it must not stop the boot.
  void LoadSaveDataWrapper(const Korvelsoft::SaveDataWrapper& loaded) override;

  // The last record built or loaded.
  const SaveData& saveData() const { return _saveData; }

 private:
  void CollectAllSaveData();
  void PopulateValuesFromSaveData();

  SaveData _saveData;
};

}  // namespace Pitfray
