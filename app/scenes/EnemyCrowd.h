#pragma once
#include <vector>

#include "app/scenes/LevelKit.h"
#include "platform/engine/World.h"

namespace Engine {
class Canvas;
}

namespace Pitfray {

// A crowd of `count` enemies of every kind in turn, from the kit's templates, standing on a grid
// around the origin, each with a hurt (so shown) health bar on `canvas`: what the renderer has
// to draw for a late level, without the level's rules. For measuring and testing the drawing.
std::vector<Enemy*> BuildEnemyCrowd(Engine::World& world, const LevelKit& kit, const LevelContent& content,
                                    Engine::Canvas& canvas, int count);

}  // namespace Pitfray
