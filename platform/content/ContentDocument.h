#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/ContentNode.h"

namespace Engine {

// One parsed designer file; its nodes read from it while it lives.
class ContentDocument {
 public:
  // `display` is how errors name the file ("content/levels.json"). A file that cannot be read
  // fails as "cannot be read (missing file?)", text that is not JSON as "syntax error: " and
  // where the parser stopped.
  static ContentDocument Load(const std::string& fullPath, const std::string& display);
  static ContentDocument Parse(std::string_view text, const std::string& display);

  ContentNode root() const { return ContentNode(*_value, _display); }
  const std::string& display() const { return _display; }

 private:
  std::shared_ptr<const JsonValue> _value;
  std::string _display;
};

}  // namespace Engine
