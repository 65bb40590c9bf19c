/*
 * Polls the particle systems each frame and ends the object on the first frame none is alive after
 * some were.
 */
#include "game/presentation/ParticleReturnWhenDone.h"

#include "game/pooling/PoolableBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"

namespace Pitfray {

void ParticleReturnWhenDone::LateUpdate() {
  _systems.clear();
  gameObject().GetComponentsInChildren(_systems);
  bool alive = false;
  // Each system is asked for itself alone, since the list already holds the children's.
  for (const Engine::ParticleSystem* ps : _systems) alive = alive || ps->IsAlive(false);
  if (alive) {
    _seenAlive = true;
    return;
  }
  // A system that has not started yet (or never will) ends nothing.
  if (!_seenAlive) return;
  // Cleared before the object goes, so playing() is already false during Deactivate.
  _seenAlive = false;
  using Tintmarch::Helpers::Pooling::PoolableBehaviour;
  PoolableBehaviour* pooled = gameObject().GetComponent<PoolableBehaviour>();
  if (!destroy && pooled && pooled->poolOfOrigin())
    pooled->Deactivate();
  else
    Engine::Destroy(gameObject());
}

}  // namespace Pitfray
