#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/vars/Reference.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Pitfray {

class DamageSystem;
class PlayerWeapon;
class TriggerChecker;

// A weapon in flight: straight out for its flight time (or until it touches a wall), then home
// on its owner every frame until it is within destroyDistance, where it reports back and is
// destroyed. Moved by direct placement; it hits every enemy it passes, both ways.
class ThrownWeapon : public Engine::Component {
 public:
  struct ThrownWeaponData {
    Engine::Transform* ownerTransform = nullptr;
    float returnSpeed = 0.0f;
    float outwardFlightDuration = 0.0f;  // counts down while flying out
    Engine::Vector3 outwardVelocity;
  };

  float weaponRotationSpeed = 0.0f;
  float destroyDistance = 0.1f;
  Engine::Reference<float> knockbackRecoveryTime;
  Engine::Reference<int> weaponDamage;
  Engine::Reference<float> weaponPushback;
  Engine::Reference<std::string> enemyTag;
  std::string wallTag = "Wall";
  Engine::Transform* weaponVisual = nullptr;  // a child of this object
  Engine::Ref<TriggerChecker> collisionChecker;
  DamageSystem* damageSystem = nullptr;

  // Before the weapon's first frame.
  void SetUpThrowingWeapon(PlayerWeapon& weapon, ThrownWeaponData weaponData);

  const ThrownWeaponData& thrownWeaponData() const { return _thrownWeaponData; }
  bool returning() const { return _thrownWeaponData.outwardFlightDuration <= 0.0f; }

 protected:
  void Update() override;

 private:
  void OnCollideWith(Engine::Collider& col);

  ThrownWeaponData _thrownWeaponData;
  Engine::Ref<PlayerWeapon> _playerWeapon;
  // The owner's object, so a weapon whose owner is gone is not left homing on freed memory.
  Engine::Ref<Engine::GameObject> _owner;
  bool _turnedBack = false;
};

}  // namespace Pitfray
