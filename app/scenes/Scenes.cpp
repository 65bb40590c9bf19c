#include "app/scenes/Scenes.h"

#include <algorithm>

#include "app/scenes/FrameworkAssembly.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/MainScene.h"
#include "game/level/InstallFramework.h"
#include "game/level/PitfrayLoader.h"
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
  // The first scene starts the framework (its consent and analytics services), loads the game's
  // save section, starts the game's analytics when consent is stored, and goes on to the level
  // (the tutorial, once there is one, for a first-time player).
  world.RegisterScene("Boot", [&content](Engine::Scene& scene) {
    Engine::Assets& assets = Engine::Assets::Instance();
    FrameworkInstallation framework =
        InstallFramework(scene, content.core, assets, ServiceCreatorsOf(content, assets));
    auto& loader = scene.CreateObject("PitfrayLoader").AddComponent<PitfrayLoader>();
    loader.saveGameSystem = &framework.saveGameSystem;
    loader.analytics = &BindGameAnalytics(assets);
    loader.startScene = "Main";
  });
  RegisterMainScene(world, content, "Main", options);
  return "Boot";
}

}  // namespace Pitfray
