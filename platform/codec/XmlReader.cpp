/*
 * Parses the whole input into a pugixml tree, then walks it with a cursor made of a parent node
 * and the current child, which is null at the end of the parent's content. MoveToContent brings
 * the cursor to the next element or text, and the element-reading calls start with it. Stepping in
 * makes the current element the parent, and stepping out resumes at its next sibling. Names and
 * attribute values are views into the tree, so they must not outlive it.
 */
#include "platform/codec/XmlReader.h"

#include <pugixml.hpp>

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
    // CDATA counts as content even when it is blank.
    default:
      return false;
  }
}

}  // namespace

// The nodes are handles into `document`, so all three live together on the heap and stay valid
// when the reader is moved.
struct XmlReader::State {
  pugi::xml_document document;
  pugi::xml_node parent;   // the element (or document) whose content is being read
  pugi::xml_node current;  // null at the end of that content
};

XmlReader::XmlReader(std::unique_ptr<State> state) : _state(std::move(state)) {}
// Defaulted here, where State is complete, because unique_ptr must be able to delete it. A
// moved-from reader has no state and may only be assigned to or destroyed.
XmlReader::XmlReader(XmlReader&&) noexcept = default;
XmlReader& XmlReader::operator=(XmlReader&&) noexcept = default;
XmlReader::~XmlReader() = default;

XmlReader XmlReader::Create(std::span<const uint8_t> bytes) {
  auto state = std::make_unique<State>();
  pugi::xml_parse_result result =
      state->document.load_buffer(bytes.data(), bytes.size(),
                                  pugi::parse_default | pugi::parse_ws_pcdata_single |
                                      pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi,
                                  pugi::encoding_auto);
  if (!result)
    throw CodecError(std::string("XML parse error: ") + result.description() + " at offset " +
                     std::to_string(result.offset));
  state->parent = state->document;
  state->current = state->parent.first_child();
  return XmlReader(std::move(state));
}

// `what` opens the message: "Element <a> was expected, found <b>."
void XmlReader::Require(bool condition, std::string_view what) const {
  if (condition) return;
  const pugi::xml_node& current = _state->current;
  const pugi::xml_node& parent = _state->parent;
  std::string at =
      current ? (current.type() == pugi::node_element ? std::string("<") + current.name() + ">"
                                                      : std::string("text"))
              : std::string("the end of <") + (parent == _state->document ? "document" : parent.name()) + ">";
  throw CodecError(std::string(what) + " was expected, found " + at + ".");
}

// Moves the cursor even when it returns false, so skipped nodes are gone for later calls.
bool XmlReader::MoveToContent() {
  pugi::xml_node& current = _state->current;
  while (current && IsSkippable(current)) current = current.next_sibling();
  return current && current.type() == pugi::node_element;
}

bool XmlReader::IsStartElement() {
  return MoveToContent();
}

bool XmlReader::IsStartElement(std::string_view name) {
  return MoveToContent() && name == _state->current.name();
}

bool XmlReader::IsEndOfContent() {
  MoveToContent();
  return !_state->current;
}

std::string_view XmlReader::Name() const {
  const pugi::xml_node& current = _state->current;
  return current && current.type() == pugi::node_element ? std::string_view(current.name())
                                                         : std::string_view();
}

bool XmlReader::IsEmptyElement() const {
  // The tree does not tell <a/> from <a></a>, but a comment inside makes the element count as not
  // empty.
  return _state->current && !_state->current.first_child();
}

// Does not move the cursor, so an IsStartElement call belongs before it. An attribute with an
// empty value gives an empty view, not none.
std::optional<std::string_view> XmlReader::GetAttribute(std::string_view name) const {
  if (!_state->current) return std::nullopt;
  pugi::xml_attribute a = _state->current.attribute(std::string(name).c_str());
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

void XmlReader::ReadStartElement() {
  Require(MoveToContent(), "An element");
  if (!_state->current.first_child()) {
    // No ReadEndElement may follow in this case, so callers need to ask IsEmptyElement before
    // stepping in.
    _state->current = _state->current.next_sibling();
    return;
  }
  _state->parent = _state->current;
  _state->current = _state->current.first_child();
}

void XmlReader::ReadStartElement(std::string_view name) {
  Require(MoveToContent() && name == _state->current.name(), "Element <" + std::string(name) + ">");
  ReadStartElement();
}

void XmlReader::ReadEndElement() {
  MoveToContent();
  Require(!_state->current && _state->parent != _state->document, "An end tag");
  // The sibling is taken before the parent is replaced. In <a><b>x</b><c/></a>, leaving b puts the
  // cursor on c with a as parent.
  _state->current = _state->parent.next_sibling();
  _state->parent = _state->parent.parent();
}

std::string XmlReader::ReadElementString() {
  Require(MoveToContent(), "An element");
  std::string text;
  for (pugi::xml_node child = _state->current.first_child(); child; child = child.next_sibling()) {
    switch (child.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata:
        // Pieces are joined across comments, so a<!--x-->b reads as "ab".
        text += child.value();
        break;
      case pugi::node_comment:
      case pugi::node_pi:
        break;
      default:
        throw CodecError(std::string("ReadElementString could only be called on an element with text, <") +
                         _state->current.name() + "> holds <" + child.name() + ">.");
    }
  }
  // A character reference to a character XML forbids ("&#1;") is an error, as on the platform:
  // such a text could never be written back.
  XmlWriter::CheckCharacters(text);
  // Moves on only after every check, so an exception leaves the cursor on this element.
  _state->current = _state->current.next_sibling();
  return text;
}

void XmlReader::Skip() {
  // Takes exactly one node, even a comment, and does nothing at the end of the content.
  if (_state->current) _state->current = _state->current.next_sibling();
}

}  // namespace Engine
