#pragma once
#include <string>
#include <vector>

#include "platform/vars/GameEventOf.h"
#include "platform/vars/Reference.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

// The result of one level, made once when it ends.
struct LevelEndData {
  bool won = false;
  // The TrapId name of every trap standing at the end ("Spinner", "FirePit", "ExplodingBarrel",
  // or "None"), in the order the trap building system built them.
  std::vector<std::string> builtTraps;

  bool operator==(const LevelEndData&) const = default;
};

using LevelEndDataGameEvent = Engine::GameEventOf<LevelEndData>;
using LevelEndDataVariable = Engine::Variable<LevelEndData>;
using LevelEndDataReference = Engine::Reference<LevelEndData>;

}  // namespace Pitfray
