/*
 * Ties a Core to the engine's callbacks. Awake decides whether this object runs the framework; the
 * other callbacks pass through only if it does, so a duplicate or a component without a Core stays
 * silent.
 */
#include "framework/core/CoreBehaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace Korvelsoft {

void CoreBehaviour::Awake() {
  if (!core) {
    DevLog::LogError(Core::CATEGORY,
                     "No Core asset has been set on the CoreBehaviour, the framework will not start!");
    return;
  }
  if (Core* running = Core::Instance(); running && running->IsInitialized()) {
    // A second copy of the boot object: the first one runs the framework.
    Engine::Destroy(gameObject());
    return;
  }
  // Detached first, so that destroying a former parent does not take this object with it.
  transform().SetParent(nullptr);
  Engine::DontDestroyOnLoad(gameObject());
  _forwarding = true;
  core->Initialize();
}

void CoreBehaviour::Update() {
  if (_forwarding) core->OnUpdate();
}

void CoreBehaviour::OnApplicationPause(bool paused) {
  if (_forwarding) core->OnPause(paused);
}

void CoreBehaviour::OnApplicationQuit() {
  if (_forwarding) core->OnQuit();
}

}  // namespace Korvelsoft
