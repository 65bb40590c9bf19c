/*
 * Carries old save sections from PlayerPrefs into the secure storage during Core's initialization.
 * The storage is loaded first because its version decides whether anything is converted.
 */
#include "framework/core/CoreSaveUpgrade_4_0_0.h"

#include "framework/core/Core.h"
#include "framework/persistence/JSONStorage.h"
#include "framework/persistence/SaveGameManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Korvelsoft {

void CoreSaveUpgrade_4_0_0::OnInitialize(Core& core) {
  saveGameManager = &core.save;
  HandleSaveGameMigration();
}

void CoreSaveUpgrade_4_0_0::HandleSaveGameMigration() {
  saveGameManager->CreateOrLoadSaveData(true);
  if (saveGameManager->GetCoreVersion() > 0) return;
  ConvertFromJSONStringDictionary(OLD_SAVE_KEY);
  // Saves even when there was no old text.
  saveGameManager->SaveGame();
}

void CoreSaveUpgrade_4_0_0::ConvertFromJSONStringDictionary(const std::string& key) {
  const std::string text = Engine::PlayerPrefs::GetString(key);
  if (text.empty()) return;
  JSONStorage::WrapperDictionary sections =
      JSONStorage::ConvertToWrapperDictionary(JSONStorage::DeserializeStringDictionary(text));
  for (const auto& [sectionKey, record] : sections) saveGameManager->secure.SetObject(sectionKey, record);
  // Deleted only after every section is copied, so an exception while parsing or copying leaves
  // the old text in place.
  Engine::PlayerPrefs::DeleteKey(key);
}

}  // namespace Korvelsoft
