#pragma once
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codec/CodecError.h"
#include "platform/codec/XmlReader.h"
#include "platform/codec/XmlWriter.h"

namespace Engine {

// The XML serializer of a type: specialise with
//   static std::string RootName();                    the element the type is written as
//   static std::string TypeName();                    the type's name inside generic type names
//   static void Serialize(XmlWriter&, const T&);      writes that element
//   static T Deserialize(XmlReader&);                 reads the element the reader stands on and
//                                                     moves past it; throws for bad content
template <class T>
struct XmlSerializer;

// The element the reader stands on is the root of a T: its name, and no namespace of its own.
template <class T>
bool CanDeserialize(XmlReader& reader) {
  if (!reader.IsStartElement(XmlSerializer<T>::RootName())) return false;
  auto ns = reader.GetAttribute("xmlns");
  return !ns || ns->empty();
}

// Throws CodecError, naming what was found, unless the reader stands on an element of that name.
inline void RequireElement(XmlReader& reader, std::string_view name) {
  if (!reader.IsStartElement(name))
    throw CodecError("There is an error in the XML document: <" + std::string(reader.Name()) +
                     "> was not expected where <" + std::string(name) + "> belongs.");
}

// Integers as the platform's XML converter reads them: white space around, an optional sign,
// decimal digits, and nothing else.
inline int32_t ParseXmlInt32(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') throw CodecError("Input string was not in a correct format.");
  }
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size())
    throw CodecError("Input string was not in a correct format.");
  if (ec == std::errc::result_out_of_range)
    throw CodecError("Value was either too large or too small for an Int32.");
  return value;
}

template <>
struct XmlSerializer<std::string> {
  static std::string RootName() { return "string"; }
  static std::string TypeName() { return "String"; }
  static void Serialize(XmlWriter& writer, const std::string& value) {
    writer.WriteElementString("string", value);
  }
  static std::string Deserialize(XmlReader& reader) {
    RequireElement(reader, "string");
    return reader.ReadElementString();
  }
};

template <>
struct XmlSerializer<int32_t> {
  static std::string RootName() { return "int"; }
  static std::string TypeName() { return "Int32"; }
  static void Serialize(XmlWriter& writer, int32_t value) {
    writer.WriteElementString("int", std::to_string(value));
  }
  static int32_t Deserialize(XmlReader& reader) {
    RequireElement(reader, "int");
    return ParseXmlInt32(reader.ReadElementString());
  }
};

}  // namespace Engine
