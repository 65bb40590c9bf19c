#pragma once
#include "game/traps/AutoEnum.h"

namespace Pitfray {

// A settings asset for authoring: the registry of trap id names. Not read at run time.
struct TrapIdGenerator {
  AutoEnum trapId;
};

}  // namespace Pitfray
