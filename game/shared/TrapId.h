#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vars/GameEventOf.h"
#include "platform/vars/Reference.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

// The trap kinds. None means "no trap" wherever an id is stored or passed.
enum class TrapId : int32_t { None = 0, Spinner = 1, FirePit = 2, ExplodingBarrel = 3 };

// The kind's name exactly ("Spinner", "FirePit", "ExplodingBarrel", "None"); game over reports
// built traps by it. A value outside the enumeration prints as its number, as the platform does.
std::string ToText(TrapId id);
// The inverse of ToText for the four names; anything else is no id.
std::optional<TrapId> ParseTrapId(std::string_view name);

using TrapIdGameEvent = Engine::GameEventOf<TrapId>;
// Offered by the shared-variable facility; nothing in the game reads or writes them.
using TrapIdVariable = Engine::Variable<TrapId>;
using TrapIdReference = Engine::Reference<TrapId>;

}  // namespace Pitfray
