#pragma once
#include <vector>

#include "framework/core/Core.h"
#include "framework/core/CoreSettings.h"
#include "framework/core/ServiceCreator.h"
#include "game/level/SaveGameSystem.h"
#include "platform/engine/World.h"
#include "platform/vars/Assets.h"

namespace Pitfray {

struct FrameworkInstallation {
  Korvelsoft::Core& core;
  SaveGameSystem& saveGameSystem;
};

// Puts the framework into the application's first scene, for the app's scene builder to call:
//  - the assets "Core" (configured from `settings`, creating its services with
//    `serviceCreators` in that order, with the save migration "CoreSaveUpgrade_4_0_0" as its
//    initialization listener) and "SaveGameSystem" (bound to the
//    shared variables playerGold, levelIndex, firstTimeUser, totalLevelsPlayed);
//  - an object "Core" with the CoreBehaviour that starts the Core when the scene is built and
//    forwards every frame, pause and quit to it (quit saves; so do pause and the auto-save).
// The save section is not registered here: the boot loader (PitfrayLoader) initializes it.
// A Core that is already running is left as it is (the boot object then removes itself).
// After the first frame, core.IsInitialized() false means the framework failed to start (the
// error has been logged).
FrameworkInstallation InstallFramework(Engine::Scene& scene, const Korvelsoft::CoreSettings& settings,
                                       Engine::Assets& assets = Engine::Assets::Instance(),
                                       std::vector<Korvelsoft::ServiceCreator*> serviceCreators = {});

}  // namespace Pitfray
