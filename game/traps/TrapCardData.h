#pragma once
#include <string>

#include "game/shared/TrapId.h"
#include "game/traps/TrapType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace Pitfray {

// One trap kind as the build menu offers it. A settings asset: authored, never changed at run time.
struct TrapCardData {
  TrapId id = TrapId::None;
  std::string trapDisplayName;
  // Sprite name of the icon on the choice button and in the replacement panel.
  std::string trapSprite;
  // The trap object created on a build point.
  Engine::Template<Engine::GameObject> trapTemplate;
  TrapType trapType = TrapType::Floor;
  // What the trap does, in one line on its card.
  std::string trapDescription;
};

}  // namespace Pitfray
