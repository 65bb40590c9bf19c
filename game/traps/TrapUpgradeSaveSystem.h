#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/persistence/AlwaysSavedSection.h"
#include "game/traps/TrapUpgradeSaveData.h"

namespace Pitfray {

class TrapUpgradeSystem;

// The save section of the trap upgrade levels, apart from the game's "SaveData" so that record
// keeps its four fields. It copies every kind's level variable into the section when the save game
// manager collects it, and back when the section is loaded.
class TrapUpgradeSaveSystem : public Korvelsoft::AlwaysSavedSection {
 public:
  static constexpr const char* SAVE_KEY = "TrapUpgrades";
  static constexpr int32_t SAVE_VERSION = 1;
  static constexpr const char* LOG_CATEGORY = "Game";

  // Whose kinds' levels are kept; bound before the section is registered.
  TrapUpgradeSystem* upgrades = nullptr;

  std::string SaveDataKey() const override { return SAVE_KEY; }
  int32_t SaveDataVersion() const override { return SAVE_VERSION; }
  // Every kind back at its authored starting level.
  void CreateNewSaveData() override;
  std::optional<std::string> GetSaveData() override;
  // A section that cannot be read becomes new data, with an error; a level beyond its kind's list
  // (the list grew shorter since) is the kind's last level, with an error; a kind not in the
  // section starts at its starting level. Kinds this build does not know are kept for the next save.
  void LoadSaveDataWrapper(const Korvelsoft::SaveDataWrapper& loaded) override;

  // The last record built or loaded.
  const TrapUpgradeSaveData& saveData() const { return _saveData; }

 private:
  void CollectAllSaveData();

  TrapUpgradeSaveData _saveData;
};

}  // namespace Pitfray
