#include "app/scenes/Scenes.h"

#include <algorithm>

#include "app/scenes/BootScene.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/MenuScene.h"
#include "app/scenes/TutorialScene.h"
#include "platform/vars/Assets.h"

namespace Pitfray {

std::string RegisterScenes(Engine::World& world, const Content& content, SceneOptions options) {
  world.RegisterScene("Empty", [](Engine::Scene&) {});
  // The round counter of a level is clamped against the previous level's round count; before
  // any level has run that is this start value: the most rounds a level has, so the first
  // round of the first level reads 1, not 0.
  size_t rounds = 0;
  for (const auto& level : content.level.levels) rounds = std::max(rounds, level.waves.size());
  Engine::Assets::Instance().Variable<int>(LevelAssets::NUMBER_OF_WAVES).Initialize(static_cast<int>(rounds));
  world.RegisterScene("Boot",
                      [&content, options](Engine::Scene& scene) { BuildBootScene(scene, content, options); });
  world.RegisterScene(
      "Tutorial", [&content, options](Engine::Scene& scene) { BuildTutorialScene(scene, content, options); });
  RegisterMainScene(world, content, "Main", options);
  world.RegisterScene("Menu", [&content](Engine::Scene& scene) { BuildMenuScene(scene, content); });
  return "Boot";
}

}  // namespace Pitfray
