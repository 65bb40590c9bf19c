#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace Pitfray {

// What a fire pit shows of its phase, read from its two effects: resting (its flames and its
// warning both off) the coals smoulder dark; warning (the embers play) they flicker brighter and
// faster toward the burst and its rim pulses; burning (the flames play) they blaze and light the
// floor around it. Presentation only: the pit's own rules decide the phases.
class FirePitGlow : public Engine::Component {
 public:
  enum class Phase { Resting, Warning, Burning };

  Engine::ParticleSystem* flames = nullptr;
  Engine::ParticleSystem* warning = nullptr;
  Engine::MeshRenderer* coals = nullptr;
  Engine::SpriteRenderer* floorLight = nullptr;  // a glow lying on the floor around the pit
  Engine::SpriteRenderer* rim = nullptr;         // a ring round the pit that pulses in warning

  Engine::Color restingCoals{0.32f, 0.08f, 0.04f};
  Engine::Color warningCoals{0.95f, 0.35f, 0.05f};
  Engine::Color burningCoals{1.0f, 0.62f, 0.12f};
  float restingLight = 0.12f;  // the floor light's alpha in each phase
  float warningLight = 0.35f;
  float burningLight = 0.8f;

  Phase phase() const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Engine::Color _lightColor, _rimColor;
  float _light = 0.0f;
  float _time = 0.0f;
  float _warningTime = 0.0f;
};

}  // namespace Pitfray
