#pragma once
#include "app/content/LevelContent.h"
#include "platform/engine/World.h"

namespace Pitfray {

class RenderShadows;

// The level's blob shadows: a texture covering the arena that the floor's ground material reads,
// and the component that draws the casters' blobs into it. Casters are added by the caller.
RenderShadows& BuildBlobShadows(Engine::Scene& scene, const ArenaContent& arena);

}  // namespace Pitfray
