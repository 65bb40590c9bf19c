#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Korvelsoft {

struct SaveDataWrapper;

// The owner of one save section. SaveGameManager asks it for its text when the game is saved
// and hands it its stored record when the storage is loaded or reloaded.
class ISaveDataHandler {
 public:
  virtual ~ISaveDataHandler() = default;

  // The section's key in the storage: unique among handlers, stable across versions.
  virtual std::string SaveDataKey() const = 0;
  // The version of the section's format, stored with the section.
  virtual int32_t SaveDataVersion() const = 0;
  // True when the section must be written at the next save. The manager never clears it.
  virtual bool IsDirtySaveData() const = 0;
  virtual void SetIsDirtySaveData(bool dirty) = 0;

  // Fresh default data: no stored section exists.
  virtual void CreateNewSaveData() = 0;
  // The section's current text; none means nothing to write.
  virtual std::optional<std::string> GetSaveData() = 0;
  // A stored section, at start-up or registration.
  virtual void LoadSaveDataWrapper(const SaveDataWrapper& loaded) = 0;
  // The stored section again during a reload; null when the storage holds none, and the
  // handler falls back to new data.
  virtual void ReloadSaveDataWrapper(const SaveDataWrapper* loaded) = 0;
};

}  // namespace Korvelsoft
