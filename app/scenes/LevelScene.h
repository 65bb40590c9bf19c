#pragma once
#include <functional>
#include <string>

#include "app/content/LevelContent.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/LevelKit.h"
#include "platform/engine/World.h"

namespace Engine {
class Canvas;
class Transform;
class VirtualCamera;
}  // namespace Engine

namespace Pitfray {

class CoinGathererSystem;
class EnemyKillTrackingSystem;
class EnemySpawnPositionSystem;
class EnemySpawnSystem;
class EnemyWaveSystem;
class HealthSystem;
class HUD_UI;
class MainGameSystem;
class Player;

// The level's systems as one call builds them into a scene.
struct LevelSystems {
  MainGameSystem* mainGame = nullptr;
  EnemyWaveSystem* waves = nullptr;
  EnemySpawnSystem* spawner = nullptr;
  EnemySpawnPositionSystem* spawnPositions = nullptr;
  EnemyKillTrackingSystem* killTracking = nullptr;
  CoinGathererSystem* coinGatherer = nullptr;
  HealthSystem* healthSystem = nullptr;
  HUD_UI* hud = nullptr;
  Engine::Canvas* hudCanvas = nullptr;
};

// Points the level collection at the kit's wave lists, fills every level's spawn positions and
// applies the layer matrix. Call once per scene build, before BuildLevelSystems.
void PrepareLevelAssets(const LevelContent& content, const LevelKit& kit, LevelAssets& assets);

// Puts the round HUD's component on its object: the tutorial level's HUD is one of its own.
using HudMaker = std::function<HUD_UI&(Engine::GameObject&)>;

// Builds the per-level reset, level set-up, waves, spawning, kill count, coin gathering, health
// bars and the round HUD into `scene` (which is being built). `player` is where loose coins are
// pulled to; the spawner finds the scene's Player itself when the scene is created.
LevelSystems BuildLevelSystems(Engine::Scene& scene, const LevelContent& content, const LevelKit& kit,
                               LevelAssets& assets, Engine::Transform* player, const HudMaker& makeHud = {});

// The main camera and the virtual camera that follows `target` as content/levels.json's camera
// says, framed on the arena: it never shows more than the framing margin beyond the walls'
// outer edges, and holds the arena centred where the whole of it fits in the view.
Engine::VirtualCamera& BuildCamera(Engine::Scene& scene, const LevelContent& content,
                                   Engine::Transform& target);

// The walled arena of content/levels.json: ground and four walls tagged "Wall" that bounce
// pushed enemies, and the dressed ground around them.
void BuildArena(Engine::Scene& scene, const LevelContent& content);

// A player with only its entity half (health, body, movement), for levels played without the
// joystick: tests and headless checks of the level loop.
struct StandInPlayer {
  int health = 100;
  float invincibility = 0.5f;
  float radius = 0.5f;
  Engine::Vector3 startPosition{0, 0, -8};
};
Player& BuildStandInPlayer(Engine::Scene& scene, const LevelContent& content, const LevelKit& kit,
                           LevelAssets& assets, const StandInPlayer& settings = {});

// A whole playable level loop: arena, stand-in player, camera and the level systems. Registered
// under `name`; the level played is the saved level index.
void RegisterLevelScene(Engine::World& world, const LevelContent& content, const std::string& name = "Level",
                        StandInPlayer player = {});

}  // namespace Pitfray
