/*
 * Turns a designer file's text into a parsed JSON value that nodes can read. Load only reads the
 * bytes and hands them to Parse, which does the parsing and turns a syntax error into a
 * ContentError under the display name. The value is shared and const, so copies of a document
 * refer to one unchanging tree.
 */
#include "platform/content/ContentDocument.h"

#include <fstream>
#include <sstream>

#include "platform/codec/Json.h"

namespace Engine {

ContentDocument ContentDocument::Load(const std::string& fullPath, const std::string& display) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw ContentError(display, "", "cannot be read (missing file?)");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str(), display);
}

ContentDocument ContentDocument::Parse(std::string_view text, const std::string& display) {
  ContentDocument doc;
  doc._display = display;
  try {
    doc._value = std::make_shared<const JsonValue>(Json::Parse(text));
  } catch (const JsonSyntaxError& e) {
    // The parser's text starts with its own id; keep the part a designer can act on.
    std::string what = e.what();
    // The id in brackets spells "parse_error" with an underscore, so this finds the readable part
    // after it. A message without those words loses just its "[json.exception...] " prefix, and
    // one of another shape is kept whole.
    auto pos = what.find("parse error");
    if (pos == std::string::npos && what.rfind("[json.exception", 0) == 0 && what.find("] ") != std::string::npos)
      pos = what.find("] ") + 2;
    throw ContentError(display, "", "syntax error: " + (pos == std::string::npos ? what : what.substr(pos)));
  }
  return doc;
}

}  // namespace Engine
