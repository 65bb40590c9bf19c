/*
 * Builds an XML document as a pugixml tree and writes it out as UTF-8 in Close. Starting an
 * element descends into it and ending one climbs back, while _depth counts the open elements so
 * that calls out of order throw CodecError. Text passes CheckCharacters before it enters the tree,
 * and XmlReader applies the same check to the text it reads.
 */
#include "platform/codec/XmlWriter.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/codec/CodecError.h"

namespace Engine {
namespace {

std::string InvalidCharacterMessage(uint32_t codePoint) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "'\\u%04X', hexadecimal value 0x%02X, is an invalid character.",
                codePoint, codePoint);
  return buffer;
}

// The characters XML 1.0 allows: of the control characters below 0x20 only tab, line feed and
// carriage return, and no surrogates.
bool IsXmlChar(uint32_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// pugixml may hand over its output in several pieces, so each is appended. The vector is only
// referenced and must outlive the writer.
class ByteWriter : public pugi::xml_writer {
 public:
  explicit ByteWriter(Bytes& out) : _out(out) {}
  void write(const void* data, size_t size) override {
    auto* p = static_cast<const uint8_t*>(data);
    _out.insert(_out.end(), p, p + size);
  }

 private:
  Bytes& _out;
};

// Whether eight bytes are all printable ASCII (0x20 to 0x7F): none has its high bit set, and
// none is below 0x20 (subtracting 0x20 from such a byte borrows into its high bit).
bool AllPrintableAscii(uint64_t v) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  // A line feed gives 0x0A - 0x20 = 0xEA, with the high bit set. Its borrow can disturb the next
  // byte, but by then the word has already failed.
  return ((v | (v - kOnes * 0x20)) & kHigh) == 0;
}

}  // namespace

void XmlWriter::CheckCharacters(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (i + 8 <= text.size()) {
      uint64_t word;
      // Copied because the text may not be aligned for a uint64_t; byte order does not matter, as
      // all eight bytes face the same test.
      std::memcpy(&word, text.data() + i, 8);
      if (AllPrintableAscii(word)) {
        i += 8;
        continue;
      }
    }
    auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x20 && b < 0x80) {  // printable ASCII, all a save holds: always an XML character
      ++i;
      continue;
    }
    uint32_t c;
    size_t length;
    // Only control characters get here, and IsXmlChar decides on them below.
    if (b < 0x80) {
      c = b;
      length = 1;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      length = 2;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      length = 3;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      length = 4;
    } else {
      throw CodecError("Invalid UTF-8 byte in XML text.");
    }
    // Must come before the loop, which reads `length` bytes without looking at the end of the
    // text.
    if (i + length > text.size()) throw CodecError("Invalid UTF-8 byte in XML text.");
    for (size_t k = 1; k < length; ++k) {
      auto cont = static_cast<uint8_t>(text[i + k]);
      if ((cont & 0xC0) != 0x80) throw CodecError("Invalid UTF-8 byte in XML text.");
      // Each further byte adds six bits: 0xC3 0xA9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
      c = (c << 6) | (cont & 0x3F);
    }
    static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses a character written in more bytes than it needs: 0xC0 0x80 decodes to 0, below the
    // 0x80 that two bytes require.
    if (c < kMinimum[length]) throw CodecError("Invalid UTF-8 byte in XML text.");
    if (!IsXmlChar(c)) throw CodecError(InvalidCharacterMessage(c));
    i += length;
  }
}

struct XmlWriter::Document {
  pugi::xml_document document;
  // Starts at the document itself and must be declared after it, since members are initialised in
  // that order.
  pugi::xml_node current{document};
};

XmlWriter::XmlWriter() : _document(std::make_unique<Document>()) {}
XmlWriter::~XmlWriter() = default;

void XmlWriter::WriteStartElement(std::string_view name) {
  _document->current = _document->current.append_child(std::string(name).c_str());
  ++_depth;
}

void XmlWriter::WriteEndElement() {
  if (_depth == 0) throw CodecError("There was no XML start tag open.");
  _document->current = _document->current.parent();
  --_depth;
}

void XmlWriter::WriteString(std::string_view text) {
  // Comes before any change to the tree, so refused text leaves nothing behind.
  CheckCharacters(text);
  if (_depth == 0) throw CodecError("Token Content in state Start would result in an invalid XML document.");
  if (text.empty()) return;  // an empty text node would turn `<a />` into `<a></a>`
  std::string normalized;
  std::string_view value = text;
  if (text.find('\r') != std::string_view::npos) {
    normalized.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      // Both "\r\n" and a lone "\r" become one line feed: "a\r\nb\rc" is stored as "a\nb\nc".
      if (text[i] == '\r') {
        normalized.push_back('\n');
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        normalized.push_back(text[i]);
      }
    }
    value = normalized;
  }
  pugi::xml_node& current = _document->current;
  pugi::xml_node last = current.last_child();
  // Text written in several calls becomes one node. With no child yet, `last` is a null handle of
  // another type, and a new node is added.
  if (last.type() == pugi::node_pcdata) {
    std::string joined = std::string(last.value()) + std::string(value);
    last.set_value(joined.c_str());
  } else {
    // The checked text holds no zero byte, so its length is where the value ends.
    current.append_child(pugi::node_pcdata).set_value(value.data(), value.size());
  }
}

void XmlWriter::WriteElementString(std::string_view name, std::string_view text) {
  WriteStartElement(name);
  WriteString(text);
  WriteEndElement();
}

void XmlWriter::Close(Bytes& stream) {
  if (_depth != 0) throw CodecError("The XML document has an element that is still open.");
  // Marks where this document begins, so that line feeds the caller already had in the stream are
  // not trimmed.
  const size_t start = stream.size();
  ByteWriter writer(stream);
  // The output opens with a UTF-8 byte order mark and has no XML declaration.
  _document->document.save(writer, "\t",
                           pugi::format_indent | pugi::format_write_bom | pugi::format_no_declaration |
                               pugi::format_indent_attributes,
                           pugi::encoding_utf8);
  // pugixml ends the document with a line feed; the platform writer stops at the closing tag.
  while (stream.size() > start && stream.back() == '\n') stream.pop_back();
}

}  // namespace Engine
