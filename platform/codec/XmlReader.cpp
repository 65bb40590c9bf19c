#include "platform/codec/XmlReader.h"

#include <string>

#include "platform/codec/CodecError.h"
#include "platform/codec/XmlWriter.h"

namespace Engine {
namespace {

bool IsWhiteSpace(const char* text) {
  for (; *text; ++text)
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
  return true;
}

bool IsSkippable(pugi::xml_node node) {
  switch (node.type()) {
    case pugi::node_comment:
    case pugi::node_pi:
    case pugi::node_declaration:
    case pugi::node_doctype:
      return true;
    case pugi::node_pcdata:
      return IsWhiteSpace(node.value());
    default:
      return false;
  }
}

}  // namespace

XmlReader XmlReader::Create(std::span<const uint8_t> bytes) {
  XmlReader reader;
  reader._document = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result result =
      reader._document->load_buffer(bytes.data(), bytes.size(),
                                    pugi::parse_default | pugi::parse_ws_pcdata_single |
                                        pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi,
                                    pugi::encoding_auto);
  if (!result)
    throw CodecError(std::string("XML parse error: ") + result.description() + " at offset " +
                     std::to_string(result.offset));
  reader._parent = *reader._document;
  reader._current = reader._parent.first_child();
  return reader;
}

void XmlReader::Require(bool condition, std::string_view what) const {
  if (condition) return;
  std::string at =
      _current ? (_current.type() == pugi::node_element ? std::string("<") + _current.name() + ">"
                                                        : std::string("text"))
               : std::string("the end of <") + (_parent == *_document ? "document" : _parent.name()) + ">";
  throw CodecError(std::string(what) + " was expected, found " + at + ".");
}

bool XmlReader::MoveToContent() {
  while (_current && IsSkippable(_current)) _current = _current.next_sibling();
  return _current && _current.type() == pugi::node_element;
}

bool XmlReader::IsStartElement() {
  return MoveToContent();
}

bool XmlReader::IsStartElement(std::string_view name) {
  return MoveToContent() && name == _current.name();
}

bool XmlReader::IsEndOfContent() {
  MoveToContent();
  return !_current;
}

std::string_view XmlReader::Name() const {
  return _current && _current.type() == pugi::node_element ? std::string_view(_current.name())
                                                           : std::string_view();
}

bool XmlReader::IsEmptyElement() const {
  return _current && !_current.first_child();
}

std::optional<std::string_view> XmlReader::GetAttribute(std::string_view name) const {
  if (!_current) return std::nullopt;
  pugi::xml_attribute a = _current.attribute(std::string(name).c_str());
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

void XmlReader::ReadStartElement() {
  Require(MoveToContent(), "An element");
  if (!_current.first_child()) {
    _current = _current.next_sibling();
    return;
  }
  _parent = _current;
  _current = _current.first_child();
}

void XmlReader::ReadStartElement(std::string_view name) {
  Require(MoveToContent() && name == _current.name(), "Element <" + std::string(name) + ">");
  ReadStartElement();
}

void XmlReader::ReadEndElement() {
  MoveToContent();
  Require(!_current && _parent != *_document, "An end tag");
  _current = _parent.next_sibling();
  _parent = _parent.parent();
}

std::string XmlReader::ReadElementString() {
  Require(MoveToContent(), "An element");
  std::string text;
  for (pugi::xml_node child = _current.first_child(); child; child = child.next_sibling()) {
    switch (child.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata:
        text += child.value();
        break;
      case pugi::node_comment:
      case pugi::node_pi:
        break;
      default:
        throw CodecError(std::string("ReadElementString could only be called on an element with text, <") +
                         _current.name() + "> holds <" + child.name() + ">.");
    }
  }
  // A character reference to a character XML forbids ("&#1;") is an error, as on the platform:
  // such a text could never be written back.
  XmlWriter::CheckCharacters(text);
  _current = _current.next_sibling();
  return text;
}

void XmlReader::Skip() {
  if (_current) _current = _current.next_sibling();
}

}  // namespace Engine
