#include "app/content/ContentReader.h"

#include <fstream>
#include <sstream>

namespace Pitfray {

ContentDocument ContentDocument::Load(const std::string& fullPath, const std::string& display) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw ContentError(display, "", "cannot be read (missing file?)");
  std::stringstream buffer;
  buffer << in.rdbuf();
  ContentDocument doc;
  doc._display = display;
  try {
    doc._json = std::make_shared<nlohmann::json>(nlohmann::json::parse(buffer.str()));
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's text starts with its own id; keep the part a designer can act on.
    std::string what = e.what();
    auto pos = what.find("parse error");
    throw ContentError(display, "", "syntax error: " + (pos == std::string::npos ? what : what.substr(pos)));
  }
  return doc;
}

}  // namespace Pitfray
