#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Reference.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Pitfray {

class DamageSystem;
class PlayerAnimatorController;
class ThrownWeapon;

// The weapons the player carries on a spinning holder, and the thrower of their returning
// copies. Held weapons are hidden from the end of `weapons` on a throw and shown again in the
// same order on a return, like a stack.
class PlayerWeapon : public Engine::Component {
 public:
  Engine::Template<ThrownWeapon> thrownWeaponTemplate;
  Engine::Reference<float> baseWeaponRotationSpeed;
  Engine::Reference<float> weaponReturnSpeed;
  Engine::Reference<float> weaponFlightDuration;
  Engine::Reference<std::string> enemyTag;
  Engine::Reference<float> knockbackRecoveryTime;
  Engine::Reference<int> weaponDamage;
  Engine::Reference<float> weaponPushback;
  Engine::Transform* weaponHolder = nullptr;  // a child of this object
  std::vector<Engine::Ref<Engine::GameObject>> weapons;
  DamageSystem* damageSystem = nullptr;
  Engine::Ref<PlayerAnimatorController> animatorController;
  Engine::GameEvent* playerDeathEvent = nullptr;

  void UpdateWeapon(float deltaTime);
  // `dir` is a unit vector. Nothing happens, not even the animation, with no weapon in hand.
  void ThrowWeapon(Engine::Transform& player, Engine::Vector3 dir);
  void ReportWeaponReturned();
  void OnCollideWith(Engine::Collider& col);
  void OnPlayerDeath();

  int32_t weaponCounter() const { return _weaponCounter; }

  // The contact of a held or thrown weapon with `col`, hit from `source`: an enemy is pushed,
  // damaged unless inside its invincibility window, and told of the hit either way.
  static void HitEnemy(Engine::Vector3 source, Engine::Collider& col, const std::string& enemyTag, int damage,
                       float pushback, float recoveryTime, const DamageSystem* damageSystem);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  int32_t _weaponCounter = 0;
};

}  // namespace Pitfray
