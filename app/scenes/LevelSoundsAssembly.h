#pragma once
#include <string>

#include "app/scenes/LevelAssets.h"
#include "platform/engine/World.h"

namespace Pitfray {

class LevelSounds;

// What a level sounds like: its music loop (`music` of content/sounds.json) and the sounds of its
// rounds, its low-health warning and its end, wired to the level's events.
// The arena is heard from where `listener` (the hero) stands.
LevelSounds& BuildLevelSounds(Engine::Scene& scene, LevelAssets& level, const std::string& music,
                              Engine::GameObject* listener);

}  // namespace Pitfray
