#include "game/presentation/ParticlePlayOnEnable.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace Pitfray {
namespace {
// The systems that are active with this object: its own and its children's, which are still
// inactive while this object's components are enabled (a parent wakes before its children).
void SystemsOf(Engine::GameObject& root, std::vector<Engine::ParticleSystem*>& out) {
  std::vector<Engine::ParticleSystem*> all;
  root.GetComponentsInChildren(all, true);
  for (Engine::ParticleSystem* ps : all) {
    bool on = !ps->isDestroyed();
    for (Engine::Transform* t = &ps->transform(); on && t && &t->gameObject() != &root; t = t->parent())
      on = t->gameObject().activeSelf();
    if (on) out.push_back(ps);
  }
}
}  // namespace

void ParticlePlayOnEnable::OnEnable() {
  if (delay > 0.0f) {
    // Nothing shows during the delay. Paused, not stopped: a stop would run the system's stop
    // action (a destroy, say) before it ever played.
    std::vector<Engine::ParticleSystem*> systems;
    SystemsOf(gameObject(), systems);
    for (Engine::ParticleSystem* ps : systems) {
      ps->Clear(false);
      ps->Pause(false);
    }
    StartRoutine(DelayedPlay());
    return;
  }
  Restart();
}

void ParticlePlayOnEnable::Restart() {
  std::vector<Engine::ParticleSystem*> systems;
  SystemsOf(gameObject(), systems);
  for (Engine::ParticleSystem* ps : systems) {
    ps->Stop(false, Engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->Play(false);
  }
}

Engine::Routine ParticlePlayOnEnable::DelayedPlay() {
  co_await Engine::WaitForSeconds(delay);
  Restart();
}

}  // namespace Pitfray
