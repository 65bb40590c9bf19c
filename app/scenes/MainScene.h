#pragma once
#include <string>

#include "app/content/Content.h"
#include "app/scenes/SceneOptions.h"
#include "platform/engine/World.h"

namespace Pitfray {

class GameDebugOptions;
class GameOverSystem;
class JoystickSystem;
class Player;

// What the main level scene is made of, for tests and tools that look into it.
struct MainSceneParts {
  Player* player = nullptr;
  JoystickSystem* joystick = nullptr;
  GameOverSystem* gameOver = nullptr;
  GameDebugOptions* debugOptions = nullptr;  // with SceneOptions::debugOptions only
};

// The level at the saved level index: the walled arena with its spawn positions, the player and
// the camera that follows it, every system of the level's events (set-up, waves, spawning, kill
// count, coins, health bars, trap building and its menu, game over), the round HUD, the joystick
// and the result screens; with the options' say, the debug options. `scene` is being built.
MainSceneParts BuildMainScene(Engine::Scene& scene, const Content& content, const SceneOptions& options = {});

void RegisterMainScene(Engine::World& world, const Content& content, const std::string& name = "Main",
                       SceneOptions options = {});

}  // namespace Pitfray
