#pragma once
#include "game/shared/TrapId.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Pitfray {

// One trap built in the level. The object may be destroyed while the record still exists.
struct TrapsBuilt {
  int index = -1;  // build point
  TrapId trapId = TrapId::None;
  Engine::Ref<Engine::GameObject> trapObject;
};

}  // namespace Pitfray
