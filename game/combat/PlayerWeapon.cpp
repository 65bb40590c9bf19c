/*
 * Spins the held weapons, spawns a flying copy for each throw and delivers hits to enemies.
 * _weaponCounter, the number of weapons in hand, ties this together: a throw lowers it and hides a
 * held weapon, and the returning copy calls ReportWeaponReturned to undo both. Contacts of held
 * weapons arrive through the callbacks set in Start. Those contacts and the ones of thrown copies
 * end in the same static HitEnemy.
 */
#include "game/combat/PlayerWeapon.h"

#include "game/audio/SoundNames.h"
#include "game/audio/SpatialSound.h"
#include "game/combat/DamageSystem.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/HitData.h"
#include "game/combat/IEntity.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/PlayerAnimatorController.h"
#include "game/combat/ThrownWeapon.h"
#include "game/combat/TriggerChecker.h"
#include "game/combat/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace Pitfray {

using Engine::Vector3;

void PlayerWeapon::Start() {
  _weaponCounter = static_cast<int32_t>(weapons.size());
  for (auto& weapon : weapons) {
    Engine::GameObject* go = weapon.get();
    if (!go) continue;
    // Only entering is relayed, so an enemy that stays inside a weapon's volume is not hit again
    // until it leaves and comes back.
    if (auto* checker = go->GetComponentInChildren<TriggerChecker>(true))
      checker->InitializeChecker([this](Engine::Collider& col) { OnCollideWith(col); }, {});
  }
  if (playerDeathEvent) playerDeathEvent->AddListener(this, &PlayerWeapon::OnPlayerDeath);
}

void PlayerWeapon::OnDisable() {
  if (playerDeathEvent) playerDeathEvent->RemoveListener(this, &PlayerWeapon::OnPlayerDeath);
}

void PlayerWeapon::UpdateWeapon(float deltaTime) {
  // Frame time makes the speed a rate per second: 180 over a 0.02 s frame turns the holder by 3.6
  // about its y axis.
  if (weaponHolder) weaponHolder->Rotate({0.0f, baseWeaponRotationSpeed.Value() * deltaTime, 0.0f});
}

void PlayerWeapon::ThrowWeapon(Engine::Transform& player, Vector3 dir) {
  if (_weaponCounter <= 0) return;
  if (PlayerAnimatorController* anim = animatorController.get()) anim->PlayAttackAnim();
  ThrownWeapon& thrown =
      Engine::Instantiate(thrownWeaponTemplate, transform().position(), Engine::Quaternion::identity());
  ThrownWeapon::ThrownWeaponData data;
  data.ownerTransform = &player;
  data.returnSpeed = weaponReturnSpeed.Value();
  data.outwardFlightDuration = weaponFlightDuration.Value();
  // The way out uses the return speed too, so speed and flight time together set the reach: 10 for
  // 0.5 s flies about 5 units.
  data.outwardVelocity = dir * weaponReturnSpeed.Value();
  // Has to happen before the copy's first Update: with the default data it has no flight time and
  // no owner, and would destroy itself.
  thrown.SetUpThrowingWeapon(*this, data);
  SpatialSound::Play(SoundNames::THROW, transform().position());
  // Lowered first, so the counter is then the index of the last weapon still shown. With three
  // weapons, the first throw makes it 2 and hides weapons[2].
  _weaponCounter -= 1;
  if (static_cast<size_t>(_weaponCounter) < weapons.size())
    if (Engine::GameObject* held = weapons[static_cast<size_t>(_weaponCounter)].get()) held->SetActive(false);
}

void PlayerWeapon::ReportWeaponReturned() {
  // Only as many returns as throws can arrive; the bound keeps a stray report from running
  // past the array.
  if (_weaponCounter < 0 || static_cast<size_t>(_weaponCounter) >= weapons.size()) return;
  // Shown before the counter rises, because the counter is the index of the weapon hidden last: at
  // 2, weapons[2] reappears and the count becomes 3.
  if (Engine::GameObject* held = weapons[static_cast<size_t>(_weaponCounter)].get()) held->SetActive(true);
  _weaponCounter += 1;
  SpatialSound::Play(SoundNames::WEAPON_CATCH, transform().position());
}

void PlayerWeapon::OnCollideWith(Engine::Collider& col) {
  HitEnemy(transform().position(), col, enemyTag.Value(), weaponDamage.Value(), weaponPushback.Value(),
           knockbackRecoveryTime.Value(), damageSystem);
}

void PlayerWeapon::OnPlayerDeath() {
  if (weaponHolder) weaponHolder->gameObject().SetActive(false);
}

void PlayerWeapon::HitEnemy(Vector3 source, Engine::Collider& col, const std::string& enemyTag, int damage,
                            float pushback, float recoveryTime, const DamageSystem* damageSystem) {
  if (!col.CompareTag(enemyTag)) return;
  // Looked up on the collider's own object, so the tag, the collider and the entity belong on the
  // same one.
  IEntity* entity = col.gameObject().GetComponent<IEntity>();
  if (!entity) return;  // tagged but not a living thing: nothing to hit
  MovementComponent* movement = entity->GetMovementComponent();
  HealthComponent* health = entity->GetHealthComponent();
  // The push comes first, so a victim inside its invincibility window is still pushed.
  if (movement)
    movement->AddExternalForce(Utils::GetKnockbackVelocity(source, entity->WorldPos(), pushback),
                               recoveryTime);
  if (health && damageSystem) damageSystem->ApplyDamage(damage, health);
  entity->OnHit(source, HitData(damage));
}

}  // namespace Pitfray
