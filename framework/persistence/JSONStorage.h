#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/persistence/ISaveDataHandler.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SerializableDictionary.h"

namespace Korvelsoft {

// The JSON forms of the save sections, from before the secure storage: the old string
// dictionary (each section a JSON text of its own) and the wrapper dictionary (sections nested
// as objects). A section record is {"data":<string or null>,"version":<int>}. No state.
class JSONStorage {
 public:
  static constexpr const char* LOG_CATEGORY = "SaveGame";

  using Handlers = std::vector<std::pair<std::string, ISaveDataHandler*>>;
  using StringDictionary = SerializableDictionary<std::string, std::string>;
  using WrapperDictionary = SerializableDictionary<std::string, SaveDataWrapper>;

  // True when the action completed; false (logged) when it raised.
  static bool SafeJSONExecute(const std::function<void()>& action);

  static std::string SerializeStringDictionary(const Handlers& handlers);
  // None when the text is not a JSON object of strings (logged).
  static std::optional<StringDictionary> DeserializeStringDictionary(std::string_view text);
  // Entries whose text is not a section record are logged and left out.
  static WrapperDictionary ConvertToWrapperDictionary(const std::optional<StringDictionary>& old);
  static std::string SerializeWrapperDictionary(const Handlers& handlers);
  // Throws Engine::CodecError for text that is not a JSON object of section records.
  static WrapperDictionary DeserializeWrapperDictionary(std::string_view text);

  // One record as JSON text, and back (Engine::CodecError for anything else).
  static std::string SerializeWrapper(const SaveDataWrapper& wrapper);
  static SaveDataWrapper DeserializeWrapper(std::string_view text);
};

}  // namespace Korvelsoft
