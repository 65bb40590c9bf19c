#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pitfray {

// The upgrade levels kept across runs: each trap kind's name with its level, in order. A kind
// this build does not know (a newer build's, or one taken out) is carried along unchanged.
struct TrapUpgradeSaveData {
  std::vector<std::pair<std::string, int>> levels;

  // Compact JSON, one member per kind in order: {"Spinner":1,"FirePit":0,"ExplodingBarrel":2}
  std::string ToJson() const;
  // Throws Engine::CodecError for text that is not such an object: a level must be a whole
  // number of 0 or more that fits 32 bits.
  static TrapUpgradeSaveData FromJson(std::string_view text);

  bool operator==(const TrapUpgradeSaveData&) const = default;
};

}  // namespace Pitfray
