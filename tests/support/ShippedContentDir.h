#pragma once
#include <string>

namespace Pitfray::Testing {

// The content/ folder the game ships, for tests that load it or copy it to change.
inline const std::string kContent = std::string(PITFRAY_SOURCE_DIR) + "/content";

}  // namespace Pitfray::Testing
