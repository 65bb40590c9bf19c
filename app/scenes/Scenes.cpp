#include "app/scenes/Scenes.h"

#include "game/level/InstallFramework.h"

namespace Pitfray {

std::string RegisterScenes(Engine::World& world, const Content& content) {
  world.RegisterScene("Empty", [](Engine::Scene&) {});
  // The first scene starts the framework and loads the game's save section.
  world.RegisterScene("Boot", [&content](Engine::Scene& scene) { InstallFramework(scene, content.core); });
  return "Boot";
}

}  // namespace Pitfray
