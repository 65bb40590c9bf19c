/*
 * Puts the debug components on one object and points the options at the player, waves and level
 * systems in `links`. The player and wave pointers are passed on even when null, so the options
 * are built in every case.
 */
#include "app/scenes/DebugAssembly.h"

#include "app/scenes/LevelAssets.h"
#include "game/combat/Player.h"
#include "game/debug/DebugBuildPresence.h"
#include "game/debug/GameDebugOptions.h"
#include "game/debug/GameDebugShapes.h"
#include "game/level/EnemyWaveSystem.h"
#include "platform/debug/DebugOptionsPanel.h"

namespace Pitfray {

GameDebugOptions& BuildDebugOptions(Engine::Scene& scene, const DebugLinks& links) {
  Engine::GameObject& go = scene.CreateObject("Debug");
  go.AddComponent<DebugBuildPresence>();
  go.AddComponent<Engine::DebugOptionsPanel>();
  auto& options = go.AddComponent<GameDebugOptions>();
  options.player = links.player;
  options.waveSystem = links.waves;
  // Without a level these two pointers keep whatever the options component starts them with.
  if (links.level) {
    options.invincibilitySystem = &links.level->invincibilitySystem;
    options.coinGainThisRun = &links.level->coinGainThisRun;
  }
  go.AddComponent<GameDebugShapes>();
  return options;
}

}  // namespace Pitfray
