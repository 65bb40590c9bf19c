/*
 * Moves upgrade levels between the kinds' shared level variables and the record that is saved.
 * Loading writes the stored levels into the variables and then collects them again, so the record
 * matches what the game really uses. Collecting merges the live levels with stored entries of
 * unknown kinds, which is why the old record has to stay in place until the merge is done.
 */
#include "game/traps/TrapUpgradeSaveSystem.h"

#include <algorithm>

#include "framework/logging/DevLog.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "game/traps/TrapKindUpgrade.h"
#include "game/traps/TrapUpgradeSystem.h"

namespace Pitfray {
namespace {

void ResetToStart(TrapKindUpgrade& kind) {
  if (Engine::Variable<int>* level = kind.level.GetVariable()) level->ResetToInitial();
}

}  // namespace

void TrapUpgradeSaveSystem::CreateNewSaveData() {
  // Cleared first, or the collect below would carry old entries of unknown kinds into the new
  // data.
  _saveData = {};
  if (!upgrades) return;
  for (TrapId id : TrapUpgradeSystem::Kinds())
    if (TrapKindUpgrade* kind = upgrades->KindUpgrade(id)) ResetToStart(*kind);
  CollectAllSaveData();
}

std::optional<std::string> TrapUpgradeSaveSystem::GetSaveData() {
  CollectAllSaveData();
  return _saveData.ToJson();
}

void TrapUpgradeSaveSystem::LoadSaveDataWrapper(const Korvelsoft::SaveDataWrapper& loaded) {
  TrapUpgradeSaveData stored;
  try {
    stored = TrapUpgradeSaveData::FromJson(loaded.data.value_or(""));
  } catch (const std::exception& e) {
    Korvelsoft::DevLog::LogError(
        LOG_CATEGORY, std::string("The stored trap upgrades could not be read, starting anew: ") + e.what());
    CreateNewSaveData();
    return;
  }
  _saveData = stored;
  if (!upgrades) return;
  for (TrapId id : TrapUpgradeSystem::Kinds()) {
    TrapKindUpgrade* kind = upgrades->KindUpgrade(id);
    if (!kind) continue;
    const std::string name = ToText(id);
    auto it = std::find_if(stored.levels.begin(), stored.levels.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it == stored.levels.end()) {
      ResetToStart(*kind);
      continue;
    }
    int level = it->second;
    const int last = kind->LastLevel();
    if (level > last) {
      Korvelsoft::DevLog::LogError(
          LOG_CATEGORY, "The stored " + name + " upgrade level " + std::to_string(level) + " is beyond its " +
                            std::to_string(last + 1) + " levels; it reads as " + std::to_string(last));
      // With three levels, a stored 5 becomes 2. A kind without records has a last level of -1,
      // and the floor at 0 keeps the variable from going negative.
      level = std::max(last, 0);
    }
    kind->level.SetValue(level);
  }
  CollectAllSaveData();
}

void TrapUpgradeSaveSystem::CollectAllSaveData() {
  TrapUpgradeSaveData record;
  if (upgrades)
    for (TrapId id : TrapUpgradeSystem::Kinds())
      if (TrapKindUpgrade* kind = upgrades->KindUpgrade(id))
        record.levels.emplace_back(ToText(id), kind->level.Value());
  // Kinds this build does not upgrade keep their stored levels, after the known ones.
  for (const auto& entry : _saveData.levels) {
    // The search covers entries appended by this loop too, so a name stored twice is kept once,
    // with its first level. A known kind's live level wins over its stored one.
    const bool written = std::any_of(record.levels.begin(), record.levels.end(),
                                     [&](const auto& kind) { return kind.first == entry.first; });
    if (!written) record.levels.push_back(entry);
  }
  _saveData = std::move(record);
}

}  // namespace Pitfray
