/*
 * Adds physics, movement and health to a game object and returns references for the caller to set
 * up further. The object owns the components, so the references hold only as long as it does.
 */
#include "app/scenes/CharacterBody.h"

#include "app/scenes/UIKit.h"

#include "game/combat/HealthBar.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/MovementComponent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Pitfray {

CharacterBody AddCharacterBody(Engine::GameObject& go, const CharacterBodySettings& s,
                               const Engine::Template<HealthBar>& healthBar) {
  auto& body = go.AddComponent<Engine::Rigidbody>();
  // Collisions may push the body but not turn it, so facing is left to code.
  body.SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
  go.AddComponent<Engine::SphereCollider>().radius = s.radius;
  auto& movement = go.AddComponent<MovementComponent>();
  // Movement works through this body, which is why the body is added first.
  movement.myRigidBody = &body;
  auto& health = go.AddComponent<HealthComponent>();
  health.initialValue.SetConstant(s.health);
  health.invincibilityDuration.SetConstant(s.invincibility);
  // Authored in canvas units: on the screen it keeps to the character whatever the window's shape.
  health.healthBarOffset.SetConstant(s.healthBarOffset * PixelsPerCanvasUnit());
  health.healthBarTemplate = healthBar;
  return {body, movement, health};
}

}  // namespace Pitfray
