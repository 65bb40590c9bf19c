#include "app/Content.h"

#include <filesystem>

#include "app/ContentReader.h"

namespace Pitfray {

Content LoadContent(const std::string& dir) {
  if (!std::filesystem::is_directory(dir)) throw ContentError(dir, "", "no such content folder");
  Content content;
  content.dir = dir;
  return content;
}

}  // namespace Pitfray
