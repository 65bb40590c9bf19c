#pragma once
#include <string>

#include "framework/core/CoreInitializedEventListener.h"

namespace Korvelsoft {

class SaveGameManager;

// The one-time move from the old plain-JSON save ("_SaveKey_") into the secure storage, run as
// Core's initialization listener. It loads the storage; a storage without a save version yet
// gets the old sections, the old text is deleted, and the save that follows writes version 1, so
// it never runs again.
class CoreSaveUpgrade_4_0_0 : public CoreInitialized::CoreInitializedEventListener {
 public:
  static constexpr const char* OLD_SAVE_KEY = "_SaveKey_";

  SaveGameManager* saveGameManager = nullptr;

  void OnInitialize(Core& core) override;
  void HandleSaveGameMigration();
  // Moves the sections of the old text under `key` into the storage and deletes the key; an
  // absent or empty text leaves everything as it is.
  void ConvertFromJSONStringDictionary(const std::string& key);
};

}  // namespace Korvelsoft
