/*
 * Checks the victim's invincibility before touching its health, and tells the health component of
 * the change only once the new value is stored.
 */
#include "game/combat/DamageSystem.h"

#include <algorithm>
#include <cstdint>

#include "framework/logging/DevLog.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/InvincibilitySystem.h"

namespace Pitfray {

bool DamageSystem::ApplyDamage(int damage, const Engine::Ref<HealthComponent>& comp) const {
  HealthComponent* health = comp.get();
  if (!health) {
    Korvelsoft::DevLog::LogWarning(LOG_CATEGORY, "<b>Missing Health Component</b>");
    return false;
  }
  const int32_t id = health->GetInstanceID();
  if (invincibilitySystem) {
    // A refused hit returns before registering, so it does not prolong the window already running.
    if (invincibilitySystem->IsInvincible(id)) return false;
    invincibilitySystem->RegisterInvincibleTime(id, health->InvincibilityDuration());
  }
  // Saturates instead of wrapping: an absurd hit must not bring a victim back to life.
  const int64_t lowered = static_cast<int64_t>(health->value) - damage;
  // Computed in 64 bits first, since the subtraction itself could overflow an int.
  health->value = static_cast<int32_t>(std::clamp<int64_t>(lowered, INT32_MIN, INT32_MAX));
  health->UpdateComponent();
  return true;
}

}  // namespace Pitfray
