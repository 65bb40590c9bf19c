/*
 * Flies a thrown weapon out and back to its owner. outwardFlightDuration decides the phase: while
 * it is positive, Update moves along outwardVelocity and counts it down, and afterwards it homes
 * on the owner. SetUpThrowingWeapon supplies the data and routes contacts to OnCollideWith. On
 * arrival the thrower is told before the object is destroyed.
 */
#include "game/combat/ThrownWeapon.h"

#include "game/audio/SoundNames.h"
#include "game/audio/SpatialSound.h"
#include "game/combat/PlayerWeapon.h"
#include "game/combat/TriggerChecker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace Pitfray {

using Engine::Vector3;

void ThrownWeapon::SetUpThrowingWeapon(PlayerWeapon& weapon, ThrownWeaponData weaponData) {
  _playerWeapon.Reset(&weapon);
  _thrownWeaponData = weaponData;
  _owner.Reset(weaponData.ownerTransform ? &weaponData.ownerTransform->gameObject() : nullptr);
  if (TriggerChecker* checker = collisionChecker.get())
    checker->InitializeChecker([this](Engine::Collider& col) { OnCollideWith(col); }, {});
}

void ThrownWeapon::Update() {
  const float dt = Engine::Time::deltaTime();
  Engine::Transform& self = transform();
  ThrownWeaponData& data = _thrownWeaponData;
  if (data.outwardFlightDuration > 0.0f) {
    self.SetPosition(self.position() + data.outwardVelocity * dt);
    // May end below zero: 0.05 s left at 0.02 s a frame gives three more outward steps, ending at
    // -0.01, and the fourth frame turns back.
    data.outwardFlightDuration -= dt;
  } else if (!_owner) {
    // Nobody to return to (the owner was destroyed): the weapon has no end but this.
    Engine::Destroy(gameObject());
    return;
  } else {
    if (!_turnedBack) {
      // Its flight time is up or it met a wall: it whirrs on its way home.
      _turnedBack = true;
      SpatialSound::Play(SoundNames::WEAPON_RETURN, self.position());
    }
    const Vector3 t = data.ownerTransform->position() - self.position();
    const float distance = t.magnitude();
    if (distance <= destroyDistance) {
      if (PlayerWeapon* thrower = _playerWeapon.get()) thrower->ReportWeaponReturned();
      Engine::Destroy(gameObject());
    } else {
      // Dividing by distance gives a unit direction; the branch above has already taken the case
      // of a weapon lying on its owner.
      self.SetPosition(self.position() + t / distance * data.returnSpeed * dt);
    }
  }
  if (weaponVisual) weaponVisual->Rotate({0.0f, dt * weaponRotationSpeed, 0.0f});
}

void ThrownWeapon::OnCollideWith(Engine::Collider& col) {
  if (col.CompareTag(enemyTag.Value())) {
    PlayerWeapon::HitEnemy(transform().position(), col, enemyTag.Value(), weaponDamage.Value(),
                           weaponPushback.Value(), knockbackRecoveryTime.Value(), damageSystem);
  } else if (col.CompareTag(wallTag)) {
    // Takes effect at the next Update; a wall met on the way home changes nothing, as the outward
    // time is already used up.
    _thrownWeaponData.outwardFlightDuration = 0.0f;
  }
}

}  // namespace Pitfray
