#pragma once
#include "game/presentation/VFXObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace Engine {
class ParticleSystem;
}

namespace Pitfray {

// Spawns effects at a position: pooled VFXObjects, or one-off particle copies.
class VFXSystem {
 public:
  // A pooled instance placed at `pos` and activated; null for an empty template.
  static VFXObject* SpawnVFX(const Engine::Template<VFXObject>& tmpl, Engine::Vector3 pos);
  static VFXObject* SpawnVFX(const Engine::Template<VFXObject>& tmpl, Engine::Vector3 pos,
                             Engine::Vector3 offset);
  // A new copy at `pos` with no rotation, not pooled: the particle system ends its own life.
  static Engine::ParticleSystem* SpawnVFX(const Engine::Template<Engine::ParticleSystem>& tmpl,
                                          Engine::Vector3 pos);
};

}  // namespace Pitfray
