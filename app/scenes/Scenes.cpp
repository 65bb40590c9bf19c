#include "app/scenes/Scenes.h"

namespace Pitfray {

std::string RegisterScenes(Engine::World& world, const Content& content) {
  world.RegisterScene("Empty", [](Engine::Scene&) {});
  return "Empty";
}

}  // namespace Pitfray
