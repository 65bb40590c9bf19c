/*
 * Turns the arm each frame and answers the collisions its checkers report. Awake registers
 * OnContact with them; OnContact picks the enemy or player settings by tag, then runs Knockback
 * and, if that succeeds, ApplyDamage. The records are read afresh at every contact, so a newly
 * loaded upgrade level counts from the next hit.
 */
#include "game/traps/SpinnerTrapBehaviour.h"

#include "framework/logging/DevLog.h"
#include "game/combat/CollisionChecker.h"
#include "game/combat/CollisionExtensions.h"
#include "game/combat/DamageSystem.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/HitData.h"
#include "game/combat/IEntity.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/Utils.h"
#include "game/presentation/VFXSystem.h"
#include "game/shared/TimeSystem.h"
#include "game/traps/SpinnerTrapGameSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace Pitfray {

void SpinnerTrapBehaviour::Awake() {
  for (CollisionChecker* checker : collisionChecker)
    if (checker) checker->InitializeChecker([this](const Engine::Collision& c) { OnContact(c); });
  // Counted once here: gears added to the list later do not turn, and the size check in Update
  // covers a list that has shrunk.
  _gearCount = static_cast<int>(gearTransforms.size());
}

void SpinnerTrapBehaviour::Update() {
  // At 90 degrees per second, a 0.02 s frame turns the arm by 1.8 degrees and each gear by -1.8.
  const float angle = trapRotationSpeed * TimeSystem::DeltaTime;
  if (pivotTransform) pivotTransform->Rotate({0.0f, angle, 0.0f});
  for (int i = 0; i < _gearCount && i < static_cast<int>(gearTransforms.size()); ++i)
    if (Engine::Transform* gear = gearTransforms[static_cast<size_t>(i)]) gear->Rotate({0.0f, -angle, 0.0f});
}

void SpinnerTrapBehaviour::OnContact(const Engine::Collision& collision) {
  if (!collision.collider) return;
  // May be null. An untagged object is then ignored silently, while a tagged one ends in the
  // warning in Knockback.
  IEntity* target = collision.collider->gameObject().GetComponent<IEntity>();
  // The enemy tag is tested first: an object carrying both is an enemy.
  if (enemySettings && CollisionExtensions::CompareTag(collision, enemySettings->colliderTag)) {
    // Has to come before the damage: a true result also proves that target is not null, which the
    // dereferences below rely on.
    if (!Knockback(target, *enemySettings)) return;
    ApplyDamage(*target, *enemySettings);
    target->OnHit(transform().position(), HitData(enemySettings->trapData->damage));
  } else if (playerSettings && CollisionExtensions::CompareTag(collision, playerSettings->colliderTag)) {
    // The player gets no hit reaction.
    if (!Knockback(target, *playerSettings)) return;
    ApplyDamage(*target, *playerSettings);
  }
}

// A missing entity and an entity without a movement component are treated alike: a warning, and
// false, so the victim takes no damage either.
bool SpinnerTrapBehaviour::Knockback(IEntity* target, const SpinnerTrapGameSettings& settings) {
  MovementComponent* movement = target ? target->GetMovementComponent() : nullptr;
  if (!movement) {
    Korvelsoft::DevLog::LogWarning(LOG_CATEGORY, "Missing <b>Movement Component!</b>");
    return false;
  }
  const Engine::Vector3 velocity = Utils::GetKnockbackVelocity(transform().position(), target->WorldPos(),
                                                               settings.trapData->knockbackForce);
  movement->AddExternalForce(velocity, 1.0f);
  return true;
}

void SpinnerTrapBehaviour::ApplyDamage(IEntity& target, const SpinnerTrapGameSettings& settings) {
  if (spinnerHitParticle) VFXSystem::SpawnVFX(spinnerHitParticle, target.WorldPos());
  // Whether the damage landed is not asked: the push, the effect and the hit reaction happen
  // on every contact.
  if (damageSystem) damageSystem->ApplyDamage(settings.trapData->damage, target.GetHealthComponent());
}

}  // namespace Pitfray
