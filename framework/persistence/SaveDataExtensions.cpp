/*
 * Packs a handler's section into a wrapper for saving, and starts a handler from a stored wrapper
 * or on new data, keeping nothing between calls.
 */
#include "framework/persistence/SaveDataExtensions.h"

namespace Korvelsoft {

SaveDataWrapper SaveDataExtensions::MakeSaveDataWrapper(ISaveDataHandler& handler, bool resetDirty) {
  SaveDataWrapper wrapper;
  wrapper.version = handler.SaveDataVersion();
  wrapper.data = handler.GetSaveData();
  // Cleared only after GetSaveData has returned, so a handler that throws there stays dirty.
  if (resetDirty) handler.SetIsDirtySaveData(false);
  return wrapper;
}

std::optional<SaveDataWrapper> SaveDataExtensions::GetSaveDataWrapper(ISaveDataHandler& handler) {
  if (!handler.IsDirtySaveData()) return std::nullopt;
  return MakeSaveDataWrapper(handler, false);
}

void SaveDataExtensions::CreateOrLoadSaveData(ISaveDataHandler& handler, const SaveDataWrapper* loaded) {
  if (loaded)
    handler.LoadSaveDataWrapper(*loaded);
  else
    handler.CreateNewSaveData();
}

}  // namespace Korvelsoft
