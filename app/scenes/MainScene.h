#pragma once
#include <string>

#include "app/content/Content.h"
#include "platform/engine/World.h"

namespace Pitfray {

class GameOverSystem;
class JoystickSystem;
class Player;

// What the main level scene is made of, for tests and tools that look into it.
struct MainSceneParts {
  Player* player = nullptr;
  JoystickSystem* joystick = nullptr;
  GameOverSystem* gameOver = nullptr;
};

// The level at the saved level index: the walled arena with its spawn positions, the player and
// the camera that follows it, every system of the level's events (set-up, waves, spawning, kill
// count, coins, health bars, trap building and its menu, game over), the round HUD, the joystick
// and the result screens. `scene` is being built.
MainSceneParts BuildMainScene(Engine::Scene& scene, const Content& content);

void RegisterMainScene(Engine::World& world, const Content& content, const std::string& name = "Main");

}  // namespace Pitfray
