#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// A forward reader over a parsed document, in the manner of the platform's XML reader: it stands
// on one node of the current element's content at a time. Parsing accepts several top-level
// elements (fragment conformance), an XML declaration, comments and processing instructions, and
// keeps a text made only of white space when it is an element's only content ("  " stays "  ").
class XmlReader {
 public:
  // Throws CodecError for a document that is not well-formed XML.
  static XmlReader Create(std::span<const uint8_t> bytes);
  XmlReader(XmlReader&&) noexcept;
  XmlReader& operator=(XmlReader&&) noexcept;
  ~XmlReader();

  // Skips white-space text, comments, declarations and processing instructions; true when the
  // reader then stands on an element, false at text or at the end of the current content.
  bool MoveToContent();
  bool IsStartElement();
  bool IsStartElement(std::string_view name);
  // True when nothing but skippable nodes is left in the current element (or the document).
  bool IsEndOfContent();

  // Of the current element (empty when not on one).
  std::string_view Name() const;
  bool IsEmptyElement() const;
  std::optional<std::string_view> GetAttribute(std::string_view name) const;

  // Steps into the current element (an element without content is passed over whole, as it has
  // no end tag to read). Throws CodecError unless on an element (of that name).
  void ReadStartElement();
  void ReadStartElement(std::string_view name);
  // Leaves the current element. Throws CodecError unless its content has been read.
  void ReadEndElement();
  // The text of the current element, which must hold text only and no character XML forbids;
  // then moves past it.
  std::string ReadElementString();
  // Moves past the current node and everything inside it.
  void Skip();

 private:
  struct State;
  explicit XmlReader(std::unique_ptr<State> state);
  void Require(bool condition, std::string_view what) const;

  std::unique_ptr<State> _state;
};

}  // namespace Engine
