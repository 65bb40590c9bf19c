/*
 * Holds a subscription while enabled and answers each raise with Burst, which can also be called
 * directly.
 */
#include "game/presentation/ParticleBurstOnEvent.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace Pitfray {

void ParticleBurstOnEvent::OnEnable() {
  if (burstEvent) _subscription = burstEvent->AddListener([this] { Burst(); });
}

void ParticleBurstOnEvent::OnDisable() {
  _subscription.Reset();
}

void ParticleBurstOnEvent::Burst() {
  // Looked up at every burst, so nothing is cached; with no system found the burst is skipped.
  Engine::ParticleSystem* ps = gameObject().GetComponent<Engine::ParticleSystem>();
  if (!ps) ps = gameObject().GetComponentInChildren<Engine::ParticleSystem>();
  if (ps) ps->Emit(count);
}

}  // namespace Pitfray
