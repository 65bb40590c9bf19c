/*
 * Prepares the shared Core and save assets, then adds the scene object that carries the Core.
 */
#include "game/level/InstallFramework.h"

#include "framework/core/CoreBehaviour.h"
#include "framework/core/CoreSaveUpgrade_4_0_0.h"

namespace Pitfray {

FrameworkInstallation InstallFramework(Engine::Scene& scene, const Korvelsoft::CoreSettings& settings,
                                       Engine::Assets& assets,
                                       std::vector<Korvelsoft::ServiceCreator*> serviceCreators) {
  auto& core = assets.Settings<Korvelsoft::Core>("Core");
  auto& migration = assets.Settings<Korvelsoft::CoreSaveUpgrade_4_0_0>("CoreSaveUpgrade_4_0_0");
  auto& saveGameSystem = assets.Settings<SaveGameSystem>("SaveGameSystem");
  // Only a Core not yet initialized is configured; on a later call `settings` and
  // `serviceCreators` go unused.
  if (core.State() == Korvelsoft::InitializationState::NotInitialized) {
    settings.ApplyTo(core);
    core.onInitialize = {&migration};
    core.serviceCreators = std::move(serviceCreators);
  }
  // Runs on every call: binding gives a starting value only to variables the registry lacks, so
  // progress already held stays.
  saveGameSystem.BindVariables(assets);

  Engine::GameObject& coreObject = scene.CreateObject("Core");
  coreObject.AddComponent<Korvelsoft::CoreBehaviour>().core = &core;
  return {core, saveGameSystem};
}

}  // namespace Pitfray
