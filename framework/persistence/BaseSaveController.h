#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/persistence/SerializationUtility.h"

namespace Korvelsoft {

// A key/value store of strings that is saved as a whole. Objects are stored as the base64 text of
// their bare serialization (XML only: no compression, no cipher).
class BaseSaveController {
 public:
  virtual ~BaseSaveController() = default;

  virtual void Initialize() = 0;
  virtual bool Save(bool useBackup) = 0;
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;

  // The entry decoded as a T; the default for an absent or empty entry and for one that does not
  // decode.
  template <class T>
  std::optional<T> GetObject(std::string_view key, std::optional<T> defaultT) {
    std::string text = GetString(key, "");
    if (text.empty()) return defaultT;
    return SerializationUtility::DeserializeFromBase64<T>(text, defaultT, false, nullptr);
  }

  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // Stores the object's bare serialization. When the object cannot be serialized (the pipeline
  // has logged why) the entry keeps its last good text: an empty text would read back as a
  // missing section, and the section's owner would start over from new data.
  template <class T>
  void SetObject(std::string_view key, const T& obj) {
    Engine::Bytes bytes = SerializationUtility::SerializeToByteArray(obj, false, nullptr);
    if (bytes.empty()) return;
    SetString(key, SerializationUtility::ToStringBase64(bytes));
  }
};

}  // namespace Korvelsoft
