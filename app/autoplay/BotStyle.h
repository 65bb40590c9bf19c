#pragma once
#include <optional>
#include <string>

namespace Pitfray {

// How well the bot plays. The full bot is the one that proves every level can be won; the weak
// one stands in for a newcomer when the difficulty curve is measured: it walks straight at the
// nearest enemy and stands its ground, builds only the traps the gate asks for and buys nothing.
struct BotStyle {
  bool dodge = true;
  int maxTraps = -1;  // below 0: as many as there are points
  bool buyUpgrades = true;

  static BotStyle Full() { return {}; }
  static BotStyle Weak() { return {false, 2, false}; }
  // "full" or "weak"; nothing for any other name.
  static std::optional<BotStyle> Named(const std::string& name) {
    if (name == "full") return Full();
    if (name == "weak") return Weak();
    return std::nullopt;
  }
};

}  // namespace Pitfray
