#pragma once
#include <vector>

#include "game/presentation/VFXObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

namespace Engine {
class Transform;
struct Collision;
}  // namespace Engine

namespace Pitfray {

class CollisionChecker;
class DamageSystem;
class IEntity;
struct SpinnerTrapGameSettings;

// A rotating arm with gears turning the other way. Every collision that begins with one of its
// colliders hits: a push away from the centre, the damage and a hit effect. It has no cooldown of
// its own; the victim's invincibility window limits repeated damage.
class SpinnerTrapBehaviour : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "[Trap]";

  float trapRotationSpeed = 90.0f;  // degrees per second
  SpinnerTrapGameSettings* enemySettings = nullptr;
  SpinnerTrapGameSettings* playerSettings = nullptr;
  Engine::Template<VFXObject> spinnerHitParticle;
  std::vector<CollisionChecker*> collisionChecker;
  Engine::Transform* pivotTransform = nullptr;
  std::vector<Engine::Transform*> gearTransforms;
  DamageSystem* damageSystem = nullptr;

  // The two halves of a hit. Knockback answers false when the contact has to be dropped.
  bool Knockback(IEntity* target, const SpinnerTrapGameSettings& settings);
  void ApplyDamage(IEntity& target, const SpinnerTrapGameSettings& settings);
  void OnContact(const Engine::Collision& collision);

 protected:
  void Awake() override;
  void Update() override;

 private:
  int _gearCount = 0;
};

}  // namespace Pitfray
