// The XML reader: any document, walked node by node the ways the serializers walk it, and read as
// each type the save stores.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SerializableDictionary.h"
#include "framework/persistence/XmlUtility.h"
#include "platform/codec/CodecError.h"
#include "platform/codec/XmlReader.h"

namespace {

// Every element's text where it has only text, depth first, with a bound on the steps taken.
void Walk(Engine::XmlReader& reader, int depth) {
  for (int steps = 0; steps < 10000 && !reader.IsEndOfContent(); ++steps) {
    if (!reader.IsStartElement()) {
      reader.Skip();
      continue;
    }
    reader.Name();
    reader.GetAttribute("xmlns");
    if (reader.IsEmptyElement() || depth > 64) {
      reader.Skip();
      continue;
    }
    try {
      // Leaves the reader where it was when the element holds more than text.
      reader.ReadElementString();
      continue;
    } catch (const Engine::CodecError&) {
    }
    reader.ReadStartElement();
    Walk(reader, depth + 1);
    reader.ReadEndElement();
  }
}

template <class T>
void ReadAs(std::span<const uint8_t> bytes) {
  try {
    std::optional<T> result;
    Korvelsoft::XmlUtility::DeserializeXML(result, bytes);
  } catch (const Engine::CodecError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PitfrayFuzz::ShippedStorage::Get();
  std::span<const uint8_t> bytes(data, size);
  try {
    Engine::XmlReader reader = Engine::XmlReader::Create(bytes);
    Walk(reader, 0);
  } catch (const Engine::CodecError&) {
  }
  ReadAs<Korvelsoft::SaveDataWrapper>(bytes);
  ReadAs<Korvelsoft::SerializableDictionary<std::string, std::string>>(bytes);
  return 0;
}
