#pragma once
#include <cstdint>
#include <limits>
#include <string>

namespace Pitfray {

// One name of the trap id registry.
struct EnumEntry {
  bool inUse = true;
  std::string name;
  int32_t ID = std::numeric_limits<int32_t>::min();
};

}  // namespace Pitfray
