#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

class HealthBar;

// An entity's health and the bar that shows it. The value may fall below zero (dead is <= 0)
// but never stays above the maximum past an update.
class HealthComponent : public Engine::Component {
 public:
  int32_t value = 0;
  Engine::Reference<int> initialValue;
  Engine::Reference<Engine::Vector2> healthBarOffset;
  Engine::Template<HealthBar> healthBarTemplate;
  Engine::Reference<float> invincibilityDuration;
  // Played where the entity stands whenever its health falls (the hero's hurt, an enemy's hit);
  // none when empty.
  std::string hurtSound;

  Engine::Vector2 HealthBarOffset() const { return healthBarOffset.Value(); }
  const Engine::Template<HealthBar>& HealthBarTemplate() const { return healthBarTemplate; }
  float InvincibilityDuration() const { return invincibilityDuration.Value(); }
  // Unclamped: negative below zero health, 1 at full health.
  float Get01Value() const { return static_cast<float>(value) / static_cast<float>(initialValue.Value()); }

  // Clamps to the maximum and, when the value changed since the bar last saw it, updates the bar
  // (shaking it on a fall). Without a bound bar only the clamp and the bookkeeping happen.
  void UpdateComponent();
  void ResetHealth();
  // Full health, then `bar` shows it.
  void AssignHealthBar(HealthBar& bar);

  HealthBar* healthBar() const { return _healthBar.get(); }
  int32_t prevAmount() const { return _prevAmount; }

 private:
  int32_t _prevAmount = 0;
  Engine::Ref<HealthBar> _healthBar;
};

}  // namespace Pitfray
