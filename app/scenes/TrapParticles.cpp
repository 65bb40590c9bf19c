/*
 * Turns effect records into particle systems. SetUpParticles writes the settings the effects have
 * in common, and the template makers add what happens once the particles are gone: BurstTemplate's
 * object destroys itself, while the two pooled makers pair a VFXObject with
 * ParticleReturnWhenDone. Values that differ from the common ones are written after
 * SetUpParticles, which would otherwise overwrite them.
 */
#include "app/scenes/TrapParticles.h"

#include "game/presentation/ParticleReturnWhenDone.h"
#include "game/presentation/VFXObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace Pitfray {

using Engine::Color;
using Engine::GameObject;

void SetUpParticles(Engine::ParticleSystem& p, const TrapEffectContent& e, bool looping) {
  p.main.loop = looping;
  p.main.duration = looping ? 1.0f : e.lifetime;
  p.main.startLifetime = e.lifetime;
  p.main.startSpeed = e.speed;
  p.main.startSize = e.size;
  p.main.startColor = e.color;
  p.main.simulationSpace = Engine::ParticleSystem::SimulationSpace::World;
  // A looping system needs room for the particles alive at once, which is rate times lifetime,
  // plus 8 spare: 20 a second living 0.5 s gives 10 + 8 = 18. A burst needs just its own count.
  p.main.maxParticles = looping ? static_cast<int>(e.count * e.lifetime) + 8 : e.count;
  p.shape.shapeType = Engine::ParticleSystem::ShapeType::Sphere;
  p.shape.radius = 0.3f;
  if (looping) {
    p.emission.rateOverTime = static_cast<float>(e.count);
  } else {
    p.emission.rateOverTime = 0.0f;
    p.emission.bursts = {Engine::ParticleBurst(0.0f, e.count)};
  }
  p.colorOverLifetime.enabled = true;
  p.colorOverLifetime.end = Color(1, 1, 1, 0);
}

Engine::Template<Engine::ParticleSystem> BurstTemplate(const std::string& name, const TrapEffectContent& e) {
  // The lambda captures the record by value, so building an instance later does not depend on the
  // caller's reference still being alive.
  return Engine::Template<Engine::ParticleSystem>::Make(name, [e](GameObject& root) {
    auto& p = root.AddComponent<Engine::ParticleSystem>();
    SetUpParticles(p, e, false);
    p.main.stopAction = Engine::ParticleSystem::StopAction::Destroy;
  });
}

Engine::Template<VFXObject> PooledBurstTemplate(const std::string& name, const TrapEffectContent& e) {
  return Engine::Template<VFXObject>::Make(name, [e](GameObject& root) {
    root.AddComponent<VFXObject>();
    SetUpParticles(root.AddComponent<Engine::ParticleSystem>(), e, false);
    // Back to the pool when its last particle has died, not after a guess at how long that takes.
    root.AddComponent<ParticleReturnWhenDone>();
  });
}

Engine::Template<VFXObject> ExplosionTemplate(const std::string& name, const TrapEffectContent& blast,
                                              const TrapEffectContent& scorch) {
  return Engine::Template<VFXObject>::Make(name, [blast, scorch](GameObject& root) {
    root.AddComponent<VFXObject>();
    SetUpParticles(root.AddComponent<Engine::ParticleSystem>(), blast, false);
    // The mark has a particle system and renderer of its own, so it needs its own object; as a
    // child of the root it is placed with the blast.
    GameObject& mark = root.world().CreateGameObject("Scorch", &root.transform());
    mark.transform().SetLocalPosition({0, 0.03f, 0});
    auto& p = mark.AddComponent<Engine::ParticleSystem>();
    SetUpParticles(p, scorch, false);
    // Replaces the 0.3 radius and the record's speed written just above, so the mark stays at its
    // centre instead of drifting off.
    p.shape.radius = 0.0f;
    p.main.startSpeed = 0.0f;
    // It fades over its lifetime, as the other effects do.
    p.sizeOverLifetime = {true, 0.8f, 1.05f};
    auto& renderer = mark.AddComponent<Engine::ParticleSystemRenderer>();
    renderer.renderMode = Engine::ParticleSystemRenderer::RenderMode::HorizontalBillboard;
    renderer.material = "Particles-Alpha";
    renderer.sprite = "Scorch";
    renderer.sortingOrder = -1;  // under everything else on the floor
    root.AddComponent<ParticleReturnWhenDone>();
  });
}

}  // namespace Pitfray
