#pragma once
#include <string>

#include "app/content/TrapsContent.h"
#include "platform/engine/Template.h"

namespace Engine {
class ParticleSystem;
}

namespace Pitfray {

class VFXObject;

// The traps' particle effects, set up from one burst record: a looping effect emits `count` a
// second, a one-off burst `count` at once. Both fade out over their lifetime.
void SetUpParticles(Engine::ParticleSystem& particles, const TrapEffectContent& effect, bool looping);

// A one-off burst that removes itself once its particles are gone.
Engine::Template<Engine::ParticleSystem> BurstTemplate(const std::string& name,
                                                       const TrapEffectContent& effect);

// A pooled burst: it plays whenever the pool hands it out and goes back once it is over.
Engine::Template<VFXObject> PooledBurstTemplate(const std::string& name, const TrapEffectContent& effect);

// A pooled blast: the burst, and a scorch mark on the floor that fades over the scorch's
// lifetime; it goes back to its pool once the mark has gone.
Engine::Template<VFXObject> ExplosionTemplate(const std::string& name, const TrapEffectContent& blast,
                                              const TrapEffectContent& scorch);

}  // namespace Pitfray
