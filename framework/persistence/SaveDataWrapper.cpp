/*
 * Writes and reads a section wrapper as one XML element, leaving an absent text out so that it
 * reads back as absent.
 */
#include "framework/persistence/SaveDataWrapper.h"

namespace Engine {

void XmlSerializer<Korvelsoft::SaveDataWrapper>::Serialize(XmlWriter& writer,
                                                           const Korvelsoft::SaveDataWrapper& value) {
  writer.WriteStartElement(RootName());
  if (value.data) writer.WriteElementString("data", *value.data);
  writer.WriteElementString("version", std::to_string(value.version));
  writer.WriteEndElement();
}

Korvelsoft::SaveDataWrapper XmlSerializer<Korvelsoft::SaveDataWrapper>::Deserialize(XmlReader& reader) {
  RequireElement(reader, RootName());
  Korvelsoft::SaveDataWrapper result;
  // Asked before ReadStartElement, which moves the reader past the element in question.
  bool empty = reader.IsEmptyElement();
  reader.ReadStartElement();
  // A self-closing element has no end tag for ReadEndElement to consume, so the defaults are
  // returned here.
  if (empty) return result;
  while (!reader.IsEndOfContent()) {
    if (reader.IsStartElement("data")) {
      result.data = reader.ReadElementString();
    } else if (reader.IsStartElement("version")) {
      result.version = ParseXmlInt32(reader.ReadElementString());
    } else {
      reader.Skip();
    }
  }
  reader.ReadEndElement();
  return result;
}

}  // namespace Engine
