#pragma once
#include <string>

#include "platform/render/Renderer.h"

namespace Engine {

// How the particle system on the same object is drawn. A system without one is drawn with the
// "Particles" material as camera-facing soft discs.
class ParticleSystemRenderer : public Renderer {
 public:
  enum class RenderMode { Billboard = 0, HorizontalBillboard = 1 };

  ParticleSystemRenderer() : Renderer(Kind::Particles) {}

  RenderMode renderMode = RenderMode::Billboard;
  // Name in the sprite set; empty takes the material's.
  std::string sprite;
};

}  // namespace Engine
