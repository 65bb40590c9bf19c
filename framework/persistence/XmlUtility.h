#pragma once
#include <optional>
#include <span>

#include "platform/codec/Bytes.h"
#include "platform/codec/XmlReader.h"
#include "platform/codec/XmlSerializer.h"
#include "platform/codec/XmlWriter.h"

namespace Korvelsoft {

// The XML step of the pipeline. The writer settings (byte-order mark, tabs, "\n", no declaration,
// no namespace declarations) live in Engine::XmlWriter; the reader takes fragments.
class XmlUtility {
 public:
  // Appends the object's document to the stream. Throws for what cannot be written.
  template <class T>
  static void ObjectToXMLStream(const T& obj, Engine::Bytes& stream) {
    Engine::XmlWriter writer;
    Engine::XmlSerializer<T>::Serialize(writer, obj);
    writer.Close(stream);
  }

  // Throws Engine::CodecError for bytes that are not well-formed XML.
  static Engine::XmlReader CreateXmlReader(std::span<const uint8_t> stream) {
    return Engine::XmlReader::Create(stream);
  }

  // The first top-level element that is a T's root is read into `result`; elements of other types
  // before it are passed over whole. When there is none, `result` keeps what it held.
  template <class T>
  static void DeserializeXML(std::optional<T>& result, Engine::XmlReader& reader) {
    while (!reader.IsEndOfContent()) {
      if (reader.IsStartElement() && Engine::CanDeserialize<T>(reader)) {
        result = Engine::XmlSerializer<T>::Deserialize(reader);
        return;
      }
      reader.Skip();
    }
  }

  template <class T>
  static void DeserializeXML(std::optional<T>& result, std::span<const uint8_t> stream) {
    Engine::XmlReader reader = CreateXmlReader(stream);
    DeserializeXML(result, reader);
  }
};

}  // namespace Korvelsoft
