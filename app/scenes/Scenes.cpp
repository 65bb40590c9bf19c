#include "app/scenes/Scenes.h"

#include "app/scenes/MainScene.h"
#include "game/level/InstallFramework.h"

namespace Pitfray {

std::string RegisterScenes(Engine::World& world, const Content& content) {
  world.RegisterScene("Empty", [](Engine::Scene&) {});
  // The first scene starts the framework, loads the game's save section and goes on to the
  // level (the tutorial, once there is one, for a first-time player).
  world.RegisterScene("Boot", [&content, &world](Engine::Scene& scene) {
    FrameworkInstallation framework = InstallFramework(scene, content.core);
    framework.boot.mainScene = "Main";
    framework.boot.tutorialScene = world.HasScene("Tutorial") ? "Tutorial" : "Main";
  });
  RegisterMainScene(world, content, "Main");
  return "Boot";
}

}  // namespace Pitfray
