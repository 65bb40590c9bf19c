#pragma once
#include "framework/persistence/ISaveDataHandler.h"

namespace Korvelsoft {

// A save section written at every save, whose reload is a load, or fresh data when the storage
// holds no section: what every section the game and the framework keep does.
class AlwaysSavedSection : public ISaveDataHandler {
 public:
  bool IsDirtySaveData() const override { return true; }
  void SetIsDirtySaveData(bool) override {}
  void ReloadSaveDataWrapper(const SaveDataWrapper* loaded) override {
    if (loaded)
      LoadSaveDataWrapper(*loaded);
    else
      CreateNewSaveData();
  }
};

}  // namespace Korvelsoft
