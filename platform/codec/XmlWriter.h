#pragma once
#include <memory>
#include <string_view>

#include "platform/codec/Bytes.h"

namespace Engine {

// Writes one document with the platform writer's settings: UTF-8 with the byte-order mark, one tab
// per level, "\n" line ends, each attribute on its own line, no declaration, no namespace
// declarations, an empty element as `<Name />`, an element holding only text on one line, and
// nothing after the root's closing tag.
class XmlWriter {
 public:
  XmlWriter();
  ~XmlWriter();
  XmlWriter(const XmlWriter&) = delete;
  XmlWriter& operator=(const XmlWriter&) = delete;

  void WriteStartElement(std::string_view name);
  void WriteEndElement();
  // Escapes "&", "<" and ">" and writes "\r\n" and "\r" as "\n". Throws CodecError for a
  // character XML 1.0 forbids (most control characters, U+FFFE, U+FFFF) or for bytes that are not
  // UTF-8: the platform writer refuses such text rather than store a document no reader accepts.
  void WriteString(std::string_view text);
  void WriteElementString(std::string_view name, std::string_view text);
  // Appends the document to `stream`. Throws CodecError while an element is still open.
  void Close(Bytes& stream);

  int Depth() const { return _depth; }

  // Throws CodecError unless `text` is UTF-8 made only of characters XML 1.0 allows.
  static void CheckCharacters(std::string_view text);

 private:
  struct Document;
  std::unique_ptr<Document> _document;
  int _depth = 0;
};

}  // namespace Engine
