#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pitfray {

// Where a trap stands: a floor trap is offered only on floor points, a wall trap only on wall
// points (the build point's height decides which a point is).
enum class TrapType : int32_t { Floor = 0, Wall = 1 };

inline std::string ToText(TrapType type) {
  return type == TrapType::Wall ? "Wall" : "Floor";
}
inline std::optional<TrapType> ParseTrapType(std::string_view name) {
  if (name == "Floor") return TrapType::Floor;
  if (name == "Wall") return TrapType::Wall;
  return std::nullopt;
}

}  // namespace Pitfray
