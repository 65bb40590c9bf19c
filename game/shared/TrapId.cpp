/*
 * Converts trap ids to text and back; parsing compares against ToText's output, so the names are
 * spelled in one place.
 */
#include "game/shared/TrapId.h"

namespace Pitfray {

std::string ToText(TrapId id) {
  switch (id) {
    case TrapId::None:
      return "None";
    case TrapId::Spinner:
      return "Spinner";
    case TrapId::FirePit:
      return "FirePit";
    case TrapId::ExplodingBarrel:
      return "ExplodingBarrel";
  }
  return std::to_string(static_cast<int32_t>(id));
}

std::optional<TrapId> ParseTrapId(std::string_view name) {
  // A new kind must join this list too, or its name parses to nullopt.
  for (TrapId id : {TrapId::None, TrapId::Spinner, TrapId::FirePit, TrapId::ExplodingBarrel})
    if (ToText(id) == name) return id;
  return std::nullopt;
}

}  // namespace Pitfray
