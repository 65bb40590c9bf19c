#pragma once
#include "platform/engine/Ref.h"

namespace Pitfray {

class HealthComponent;
class InvincibilitySystem;

// The one way health is lowered. A settings asset shared by every damage source.
class DamageSystem {
 public:
  static constexpr const char* LOG_CATEGORY = "Damage";

  InvincibilitySystem* invincibilitySystem = nullptr;

  // True when the hit landed: the victim was outside its invincibility window, lost `damage`
  // (without a lower bound) and opened a new window. Deciding death is the entity's business.
  // Without an invincibility system every hit lands.
  bool ApplyDamage(int damage, const Engine::Ref<HealthComponent>& comp) const;
};

}  // namespace Pitfray
