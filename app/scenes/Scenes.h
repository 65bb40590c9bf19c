#pragma once
#include <string>

#include "app/content/Content.h"
#include "app/scenes/SceneOptions.h"
#include "platform/engine/World.h"

namespace Pitfray {

// Registers every scene of the game with the world; returns the name of the first scene.
std::string RegisterScenes(Engine::World& world, const Content& content, SceneOptions options = {});

}  // namespace Pitfray
