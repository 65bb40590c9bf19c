#include "game/traps/ExplodingBarrel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/audio/SoundNames.h"
#include "game/audio/SpatialSound.h"
#include "game/combat/DamageSystem.h"
#include "platform/audio/Audio.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/IEntity.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/ThrownWeapon.h"
#include "game/combat/TriggerChecker.h"
#include "game/combat/Utils.h"
#include "game/presentation/VFXSystem.h"
#include "game/shared/TimeSystem.h"
#include "game/traps/ExplodingBarrelTrapBehaviour.h"
#include "game/traps/ExplodingBarrelTrapGameSettings.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"

namespace Pitfray {

using Engine::Vector3;

void ExplodingBarrel::Awake() {
  if (barrelCollider)
    barrelCollider->InitializeChecker([this](Engine::Collider& c) { OnContact(c); }, nullptr);
  if (blastRadiusSprite) _initialColor = blastRadiusSprite->color;
  _blastRadius = playerSettings->trapData->blastRadius;
  _minimumDistanceForMaxDamage = _blastRadius * interpolationBeginRange;
  AdjustBlastSize();
}

void ExplodingBarrel::OnDestroy() {
  // A barrel taken away with its trap stops hissing.
  Engine::Audio::Stop(_fuse, 0.05f);
}

void ExplodingBarrel::AdjustBlastSize() {
  // The marker's artwork spans 2.56 units at scale 1.
  const float s = playerSettings->trapData->blastRadius / 2.56f;
  if (blastRadiusSprite) blastRadiusSprite->transform().SetLocalScale({s, s, s});
}

void ExplodingBarrel::OnContact(Engine::Collider& col) {
  if (_exploded) return;
  if (enemySettings && col.CompareTag(enemySettings->colliderTag)) {
    TriggerExplosion(false);
  } else if (col.CompareTag(weaponTag)) {
    if (!ArmedAgainst(col)) return;
    Push(col);
    // A second hit while the fuse burns pushes again but does not restart the fuse.
    if (!_triggered) ActivateBarrel();
  } else if (col.CompareTag(knockbackTraps.Value())) {
    Push(col);
  }
}

bool ExplodingBarrel::ArmedAgainst(const Engine::Collider& weapon) const {
  const ExplodingBarrelTrapBehaviour* owner = _owner.get();
  if (!owner || owner->armedAgainstHeldWeapons()) return true;
  // A thrown weapon is always meant; one still on the holder may just be circling past.
  return weapon.gameObject().GetComponent<ThrownWeapon>() != nullptr;
}

void ExplodingBarrel::Push(const Engine::Collider& col) {
  if (!movementComponent) return;
  movementComponent->AddExternalForce(
      Utils::GetKnockbackVelocity(col.transform().position(), transform().position(), knockbackForce),
      timeTakenToSlowdown);
}

void ExplodingBarrel::SetUpOwner(ExplodingBarrelTrapBehaviour& ownerBev) {
  _owner = &ownerBev;
}

void ExplodingBarrel::ActivateBarrel() {
  _triggered = true;
  _explosionTime = TimeSystem::CurrentTime + playerSettings->trapData->explosionDelay;
  _fuse = SpatialSound::Play(SoundNames::BARREL_FUSE, transform().position());
}

void ExplodingBarrel::Update() {
  if (!_triggered) return;
  if (_explosionTime <= TimeSystem::CurrentTime) {
    TriggerExplosion(false);
    return;
  }
  UpdateBlastFade();
  // The barrel slides along its push only while the fuse burns.
  if (movementComponent) movementComponent->UpdateMovementVelocity(Vector3::zero(), 0.0f);
}

void ExplodingBarrel::UpdateBlastFade() {
  const float delay = playerSettings->trapData->explosionDelay;
  const float t = Engine::Mathf::InverseLerp(_explosionTime - delay, _explosionTime, TimeSystem::CurrentTime);
  _initialColor.a = blastFade.Evaluate(t);
  if (blastRadiusSprite) blastRadiusSprite->color = _initialColor;
}

void ExplodingBarrel::TriggerExplosion(bool destroyByPit) {
  if (_exploded) return;
  // Set first, so that a chain of blasts never comes back to this barrel.
  _exploded = true;
  _triggered = false;
  Engine::Audio::Stop(_fuse, 0.02f);
  _fuse = 0;
  SpatialSound::Play(SoundNames::BARREL_EXPLOSION, transform().position());
  if (impulseSource) impulseSource->GenerateImpulse();
  const Vector3 position = transform().position();
  const Engine::Template<VFXObject>& fx = destroyByPit ? firePitExplosionFX : explosionFX;
  if (fx) VFXSystem::SpawnVFX(fx, position);

  Engine::Physics::OverlapSphereAll(position, _blastRadius, damageLayerMask, _blastHits);
  // A chained barrel runs its own blast inside this loop; it queries into its own buffer.
  for (size_t i = _blastHits.size(); i-- > 0;) {
    Engine::Collider& col = *_blastHits[i];
    if (col.isDestroyed()) continue;
    const ExplodingBarrelTrapGameSettings* settings = nullptr;
    if (enemySettings && col.CompareTag(enemySettings->colliderTag)) {
      settings = enemySettings;
    } else if (playerSettings && col.CompareTag(playerSettings->colliderTag)) {
      settings = playerSettings;
    } else {
      if (col.CompareTag(moveableTraps.Value()))
        if (ExplodingBarrel* other = col.gameObject().GetComponent<ExplodingBarrel>();
            other && !other->Exploded())
          other->TriggerExplosion(false);  // a chained blast is always the ordinary one
      continue;
    }
    // An entity with several colliders in range is processed once per collider; its
    // invincibility window decides whether the repeats land.
    IEntity* entity = col.gameObject().GetComponent<IEntity>();
    if (!entity) continue;
    ApplyDamage(*entity, *settings, destroyByPit);
    ApplyKnockback(*entity, *settings, destroyByPit);
  }

  if (_owner) _owner->OnBarrelDeath();
  Engine::Destroy(gameObject());
}

void ExplodingBarrel::ApplyDamage(IEntity& target, const ExplodingBarrelTrapGameSettings& settings,
                                  bool destroyByPit) {
  int damage = settings.trapData->damage;
  if (destroyByPit) {
    // Truncated toward zero as the platform converts (2.5 doubles, 0.9 gives nothing); the product
    // saturates, since a plain cast of a product beyond int is undefined.
    const int64_t w = Engine::Mathf::ToInt(playerSettings->trapData->damageMultiplierWhenHitFire);
    damage = static_cast<int>(std::clamp<int64_t>(damage * w, INT32_MIN, INT32_MAX));
  }
  // No fall-off with distance.
  if (damageSystem) damageSystem->ApplyDamage(damage, target.GetHealthComponent());
}

void ExplodingBarrel::ApplyKnockback(IEntity& target, const ExplodingBarrelTrapGameSettings& settings,
                                     bool destroyByPit) {
  const auto& record = *settings.trapData;
  float recover = record.knockbackBaseRecoveryTime;
  float force = record.blastKnockbackForce;
  if (destroyByPit) {
    recover *= record.knockbackRecoveryTimeMultiplier;
    force *= record.blastKnockbackMultiplierWhenHitFire;
  }
  const Vector3 position = transform().position();
  if (useInterpolation) {
    // Full strength up to the inner range, falling linearly to nothing at the blast radius.
    const float d = Vector3::Distance(position, target.WorldPos());
    const float inner = _minimumDistanceForMaxDamage;
    const float outer = playerSettings->trapData->blastRadius;
    const float u = outer == inner ? 0.0f : Engine::Mathf::Clamp01((d - inner) / (outer - inner));
    force *= 1.0f - u;
  }
  MovementComponent* movement = target.GetMovementComponent();
  if (movement)
    movement->AddExternalForce(Utils::GetKnockbackVelocity(position, target.WorldPos(), force), recover);
}

}  // namespace Pitfray
