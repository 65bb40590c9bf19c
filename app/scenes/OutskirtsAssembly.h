#pragma once
#include "app/content/LevelContent.h"
#include "platform/engine/World.h"

namespace Pitfray {

// The ground beyond the walls and the props scattered on it: what the edges of a tall or wide
// view show around the arena. Nothing of it collides.
void BuildOutskirts(Engine::Scene& scene, const ArenaContent& arena, const OutskirtsContent& content);

}  // namespace Pitfray
