#pragma once
#include <stdexcept>
#include <string>

#include "platform/text/OneLine.h"

namespace Engine {

// Designer data the program cannot run with: "file: path: reason", e.g.
//   content/levels.json: levels[2].waves[0]: a wave must spawn at least one enemy
// An empty file or path is left out of the message, and control characters in them (a member
// named with a line break) are escaped, so the message stays one line.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& path, const std::string& reason)
      : std::runtime_error(Message(file, path, reason)), file(file), path(path), reason(reason) {}

  std::string file, path, reason;

 private:
  static std::string Message(const std::string& file, const std::string& path, const std::string& reason) {
    std::string text;
    if (!file.empty()) text = OneLine(file) + ": ";
    if (!path.empty()) text += OneLine(path) + ": ";
    return text + OneLine(reason);
  }
};

}  // namespace Engine
