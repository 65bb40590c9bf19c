#pragma once
#include <optional>

#include "framework/persistence/ISaveDataHandler.h"
#include "framework/persistence/SaveDataWrapper.h"

namespace Korvelsoft {

// Operations every save handler gets.
class SaveDataExtensions {
 public:
  // A wrapper of the handler's current section: the version first, then the text. The dirty
  // flag is cleared only when `resetDirty` is true.
  static SaveDataWrapper MakeSaveDataWrapper(ISaveDataHandler& handler, bool resetDirty);
  // None when the handler is not dirty; otherwise its wrapper, the handler staying dirty.
  static std::optional<SaveDataWrapper> GetSaveDataWrapper(ISaveDataHandler& handler);
  // Loads the stored section when there is one, else starts the handler on new data.
  static void CreateOrLoadSaveData(ISaveDataHandler& handler, const SaveDataWrapper* loaded);
};

}  // namespace Korvelsoft
