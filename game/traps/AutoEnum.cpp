#include "game/traps/AutoEnum.h"

#include <algorithm>

namespace Pitfray {

void AutoEnum::RebuildFrom(const std::vector<std::string>& rebuild) {
  auto named = [&](const std::string& name) {
    return std::find_if(entries.begin(), entries.end(), [&](const EnumEntry& e) { return e.name == name; });
  };
  std::erase_if(entries, [&](const EnumEntry& e) {
    return std::find(rebuild.begin(), rebuild.end(), e.name) == rebuild.end();
  });
  for (size_t i = 0; i < rebuild.size(); ++i) {
    if (named(rebuild[i]) != entries.end()) {
      // The entry at this position is renumbered, not necessarily the named one. A name listed
      // twice can point past the end; there is nothing to renumber then.
      if (i < entries.size()) entries[i].ID = static_cast<int32_t>(i);
    } else {
      entries.push_back(EnumEntry{true, rebuild[i], static_cast<int32_t>(i)});
    }
  }
}

}  // namespace Pitfray
