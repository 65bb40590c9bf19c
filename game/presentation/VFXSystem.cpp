/*
 * Spawns effects by two routes: VFXObjects come from the pooler and are activated, while particle
 * systems are instantiated anew each time. An empty template gives null on both.
 */
#include "game/presentation/VFXSystem.h"

#include "game/pooling/ObjectPooler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"

namespace Pitfray {

using Tintmarch::Helpers::Pooling::ObjectPooler;

VFXObject* VFXSystem::SpawnVFX(const Engine::Template<VFXObject>& tmpl, Engine::Vector3 pos) {
  if (!tmpl) return nullptr;
  VFXObject* vfx = ObjectPooler::GetOrCreateAvailableObject(tmpl);
  if (!vfx) return nullptr;
  // Placed before activation, so that the tweens Activate restarts begin with the effect already
  // at its new position.
  vfx->transform().SetPosition(pos);
  vfx->Activate();
  return vfx;
}

VFXObject* VFXSystem::SpawnVFX(const Engine::Template<VFXObject>& tmpl, Engine::Vector3 pos,
                               Engine::Vector3 offset) {
  return SpawnVFX(tmpl, pos + offset);
}

Engine::ParticleSystem* VFXSystem::SpawnVFX(const Engine::Template<Engine::ParticleSystem>& tmpl,
                                            Engine::Vector3 pos) {
  if (!tmpl) return nullptr;
  return &Engine::Instantiate(tmpl, pos, Engine::Quaternion::identity());
}

}  // namespace Pitfray
