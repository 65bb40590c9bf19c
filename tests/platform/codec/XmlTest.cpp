/*
 * Fixes the exact bytes the XML writer produces and the way the reader steps through a document.
 * The writer is driven by paired start and end calls and gives up its bytes only in Close, which
 * refuses a document with open elements. The reader is a cursor: its read calls consume what they
 * stand on and move to the next content, so the order of calls in a test matters. Malformed input,
 * forbidden characters and bad integers are all reported as CodecError.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/codec/CodecError.h"
#include "platform/codec/XmlReader.h"
#include "platform/codec/XmlSerializer.h"
#include "platform/codec/XmlWriter.h"

using Engine::Bytes;
using Engine::CodecError;
using Engine::ToBytes;
using Engine::ToString;
using Engine::XmlReader;
using Engine::XmlWriter;

namespace {

// The UTF-8 byte order mark. Close puts it before the first element, so every expected document
// here starts with it.
const std::string kBom = "\xEF\xBB\xBF";

// Runs the calls on a fresh writer and returns the finished document as text. The callback must
// end each element it starts, or Close throws.
std::string Written(const std::function<void(XmlWriter&)>& write) {
  XmlWriter writer;
  write(writer);
  Bytes out;
  writer.Close(out);
  return ToString(out);
}

TEST(XmlWriterTest, UsesThePlatformLayout) {
  std::string xml = Written([](XmlWriter& w) {
    w.WriteStartElement("Root");
    w.WriteStartElement("item");
    w.WriteElementString("name", "a & <b> \"c\" 'd'");
    w.WriteElementString("empty", "");
    w.WriteStartElement("nested");
    w.WriteEndElement();
    // Line ends are normalised to a single line feed: both the pair \r\n and a lone \r become \n.
    // The tab is kept, and quotes in element text are not escaped.
    w.WriteElementString("lines", "one\r\ntwo\rthree\nfour\tfive");
    w.WriteElementString("spaces", "  ");
    w.WriteEndElement();
    w.WriteEndElement();
  });
  EXPECT_EQ(xml, kBom +
                     "<Root>\n"
                     "\t<item>\n"
                     "\t\t<name>a &amp; &lt;b&gt; \"c\" 'd'</name>\n"
                     "\t\t<empty />\n"
                     "\t\t<nested />\n"
                     "\t\t<lines>one\ntwo\nthree\nfour\tfive</lines>\n"
                     "\t\t<spaces>  </spaces>\n"
                     "\t</item>\n"
                     "</Root>");
  // An element with an empty string and an element with nothing in it are written alike, as a
  // self-closed tag.
  EXPECT_EQ(Written([](XmlWriter& w) { w.WriteElementString("string", ""); }), kBom + "<string />");
}

TEST(XmlWriterTest, TextsWrittenInPiecesJoinAndKeepLineEnds) {
  const std::string long_(70000, 'x');
  struct Case {
    std::vector<std::string> pieces;
    // Line ends are normalised within each piece, not across them: "one\r" and "\ntwo" give two
    // line feeds, while \r\n inside one piece gives one. Empty pieces add nothing. The piece of
    // 70000 characters checks that a long text joins with an escaped one after it.
    std::string element;
  } cases[] = {
      {{"a", "b"}, "<t>ab</t>"},
      {{"one\r", "\ntwo"}, "<t>one\n\ntwo</t>"},
      {{"plain", "x\r\ny\rz"}, "<t>plainx\ny\nz</t>"},
      {{"", "q", ""}, "<t>q</t>"},
      {{long_, "&"}, "<t>" + long_ + "&amp;</t>"},
  };
  for (const auto& c : cases) {
    std::string xml = Written([&](XmlWriter& w) {
      w.WriteStartElement("t");
      for (const auto& piece : c.pieces) w.WriteString(piece);
      w.WriteEndElement();
    });
    EXPECT_EQ(xml, kBom + c.element) << testing::PrintToString(c.pieces);
  }
}

TEST(XmlWriterTest, RefusesCharactersXmlForbids) {
  // The first text passes its length because the zero byte would otherwise end the literal. The
  // last entries are not characters at all: a lead byte without its continuation, an overlong form
  // and a byte UTF-8 never uses.
  const std::string bad[] = {std::string("a\0b", 3),
                             "\x01",
                             "\x0B",
                             "\x1F",
                             "\xEF\xBF\xBE" /* U+FFFE */,
                             "\xEF\xBF\xBF",
                             "\xED\xA0\x80" /* a surrogate */,
                             "\xC3",
                             "\xC0\xAF",
                             "\xFF"};
  for (const auto& text : bad) {
    XmlWriter writer;
    writer.WriteStartElement("a");
    EXPECT_THROW(writer.WriteString(text), CodecError) << testing::PrintToString(text);
  }
  // Long texts are read eight bytes at a time: a forbidden byte is found at every place in them,
  // and what is allowed passes there too.
  for (size_t at = 0; at < 20; ++at)
    for (const std::string& inside : {std::string(1, '\0'), std::string("\x01"), std::string("\x1F"),
                                      std::string("\xFF"), std::string("\xC3")}) {
      std::string text(24, 'a');
      // One byte is swapped for one byte, so the text stays 24 bytes long, three whole blocks of
      // eight, while the bad byte moves through the positions.
      text.replace(at, 1, inside);
      EXPECT_THROW(XmlWriter::CheckCharacters(text), CodecError)
          << at << " " << testing::PrintToString(inside);
    }
  for (size_t at = 0; at < 20; ++at) {
    std::string text(24, ' ');
    // The two bytes of one character replace two spaces. At 7 and 15 they fall on either side of a
    // block boundary, so a block must not be judged without its neighbour. The last byte, 7F, is
    // allowed too.
    text.replace(at, 2, "\xC3\xA9");
    text[23] = '\x7F';
    EXPECT_NO_THROW(XmlWriter::CheckCharacters(text)) << at;
  }
  // Everything else of Unicode is fine, also outside the BMP.
  EXPECT_NO_THROW(
      XmlWriter::CheckCharacters("\t\n\r \x7F \xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80 \xEF\xBF\xBD"));
}

TEST(XmlWriterTest, RefusesUnbalancedDocuments) {
  XmlWriter open;
  open.WriteStartElement("a");
  Bytes out;
  EXPECT_THROW(open.Close(out), CodecError);
  XmlWriter closed;
  EXPECT_THROW(closed.WriteEndElement(), CodecError);
}

TEST(XmlReaderTest, ReadsContentLikeThePlatformReader) {
  // Two elements stand side by side at the top level, and the reader must accept that. The
  // declaration, the comment and the white space between tags are passed over, so the cursor
  // starts on Other.
  std::string doc = kBom +
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- note -->\n"
                    "<Other><x>1</x></Other>\n"
                    "<Root>\n"
                    "  <a>  </a>\n"
                    "  <b><![CDATA[<raw>]]> &amp; more</b>\n"
                    "  <c />\n"
                    "  <d>\n  </d>\n"
                    "</Root>";
  XmlReader reader = XmlReader::Create(ToBytes(doc));
  ASSERT_TRUE(reader.IsStartElement("Other"));
  // Passes over the whole element with its children and lands on Root.
  reader.Skip();
  ASSERT_TRUE(reader.IsStartElement("Root"));
  reader.ReadStartElement("Root");
  EXPECT_EQ(reader.ReadElementString(), "  ");  // a text of white space only is kept
  // CDATA and ordinary text with an entity come back joined as one string; the markup inside CDATA
  // stays literal.
  EXPECT_EQ(reader.ReadElementString(), "<raw> & more");
  ASSERT_TRUE(reader.IsStartElement("c"));
  EXPECT_TRUE(reader.IsEmptyElement());
  reader.ReadStartElement("c");  // passes over an element without content
  ASSERT_TRUE(reader.IsStartElement("d"));
  EXPECT_FALSE(reader.IsEmptyElement());
  reader.ReadStartElement("d");
  EXPECT_TRUE(reader.IsEndOfContent());  // white space between tags is not content
  // Closes d, and the next call closes Root. The element c needed no such call, since
  // ReadStartElement had already passed over it whole.
  reader.ReadEndElement();
  reader.ReadEndElement();
  EXPECT_TRUE(reader.IsEndOfContent());
}

TEST(XmlReaderTest, ReportsStructureErrors) {
  XmlReader reader = XmlReader::Create(ToBytes("<a><b>x</b><c><d/></c></a>"));
  // A refused call leaves the cursor where it was, which is why the right name still works on the
  // next line.
  EXPECT_THROW(reader.ReadStartElement("b"), CodecError);
  reader.ReadStartElement("a");
  EXPECT_THROW(reader.ReadEndElement(), CodecError);  // <b> is still unread
  reader.Skip();
  EXPECT_THROW(reader.ReadElementString(), CodecError);  // <c> holds an element
  // Mismatched tags are already refused by Create. The character reference to U+0001 below passes
  // Create and is refused only when the text is read.
  EXPECT_THROW(XmlReader::Create(ToBytes("<a><b></a>")), CodecError);
  XmlReader forbidden = XmlReader::Create(ToBytes("<a>x&#1;y</a>"));
  EXPECT_THROW(forbidden.ReadElementString(), CodecError);
  EXPECT_THROW(XmlReader::Create(ToBytes("not xml at all")), CodecError);
  EXPECT_THROW(XmlReader::Create(Bytes{}), CodecError);
}

TEST(XmlSerializerTest, ParsesIntegersStrictly) {
  struct Case {
    const char* text;
    bool valid;
    int32_t value;
  };
  // White space around the number and a single sign are accepted; anything else beside the digits
  // is not. Both ends of the int32 range are valid, and 2147483648, one past the top, must throw
  // instead of wrapping.
  const Case cases[] = {{"5", true, 5},
                        {" -5\n", true, -5},
                        {"+7", true, 7},
                        {"2147483647", true, INT32_MAX},
                        {"-2147483648", true, INT32_MIN},
                        {"2147483648", false, 0},
                        {"1x", false, 0},
                        {"", false, 0},
                        {"1.0", false, 0},
                        {"+-1", false, 0},
                        {"1 2", false, 0}};
  for (const auto& c : cases) {
    if (c.valid) {
      EXPECT_EQ(Engine::ParseXmlInt32(c.text), c.value) << c.text;
    } else {
      EXPECT_THROW(Engine::ParseXmlInt32(c.text), CodecError) << c.text;
    }
  }
}

}  // namespace
