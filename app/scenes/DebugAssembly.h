#pragma once
#include "platform/engine/World.h"

namespace Pitfray {

class EnemyWaveSystem;
class GameDebugOptions;
class Player;
struct LevelAssets;

struct DebugLinks {
  Player* player = nullptr;
  EnemyWaveSystem* waves = nullptr;
  LevelAssets* level = nullptr;
};

// The level's debug aids on one object, "Debug": the options panel, the game's options wired to
// the level, its debug shapes, and the line saying the object made it into the build.
GameDebugOptions& BuildDebugOptions(Engine::Scene& scene, const DebugLinks& links);

}  // namespace Pitfray
