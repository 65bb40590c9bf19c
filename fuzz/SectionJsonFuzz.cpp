// The JSON readers of the save sections: the game's own section and the old JSON save forms the
// migration reads. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "FuzzSupport.h"
#include "framework/persistence/JSONStorage.h"
#include "game/level/SaveData.h"
#include "platform/codec/CodecError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  PitfrayFuzz::ShippedStorage::Get();
  const std::string_view text = PitfrayFuzz::Text(data + 1, size - 1);
  using Korvelsoft::JSONStorage;
  try {
    switch (data[0] % 4) {
      case 0:
        Pitfray::SaveData::FromJson(text);
        break;
      case 1:
        JSONStorage::ConvertToWrapperDictionary(JSONStorage::DeserializeStringDictionary(text));
        break;
      case 2:
        JSONStorage::DeserializeWrapperDictionary(text);
        break;
      case 3:
        JSONStorage::DeserializeWrapper(text);
        break;
    }
  } catch (const Engine::CodecError&) {
    // The readers' one way to say no.
  }
  return 0;
}
