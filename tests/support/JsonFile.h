#pragma once
// JSON files for tests that change content: read whole, written back as people write them.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/codec/Json.h"

namespace Pitfray::Testing {

inline Engine::JsonValue ReadJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return Engine::Json::Parse(text.str());
}

inline void WriteJsonFile(const std::filesystem::path& path, const Engine::JsonValue& value) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << Engine::Json::Write(value, 2);
}

}  // namespace Pitfray::Testing
