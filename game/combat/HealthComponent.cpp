/*
 * Turns changes of the value into feedback by comparing it with the amount remembered from the
 * last update or reset.
 */
#include "game/combat/HealthComponent.h"

#include "game/audio/SpatialSound.h"
#include "game/combat/HealthBar.h"
#include "platform/engine/Transform.h"

namespace Pitfray {

void HealthComponent::UpdateComponent() {
  const int32_t max = initialValue.Value();
  if (value > max) value = max;
  // A value of 120 over a maximum of 100 was cut to 100 first, so overhealing at full health stops
  // here.
  if (value == _prevAmount) return;
  const int32_t previous = _prevAmount;
  _prevAmount = value;
  if (value < previous && !hurtSound.empty()) SpatialSound::Play(hurtSound, transform().position());
  HealthBar* bar = _healthBar.get();
  if (!bar) return;
  bar->UpdateValues(static_cast<float>(value), static_cast<float>(max));
  if (value < previous) bar->DoShakeAnim();
}

void HealthComponent::ResetHealth() {
  // Both are set together, so the next update finds no change to sound or shake for.
  value = _prevAmount = initialValue.Value();
  if (HealthBar* bar = _healthBar.get())
    bar->UpdateValues(static_cast<float>(value), static_cast<float>(initialValue.Value()));
}

void HealthComponent::AssignHealthBar(HealthBar& bar) {
  ResetHealth();
  _healthBar.Reset(&bar);
  bar.UpdateValues(static_cast<float>(value), static_cast<float>(initialValue.Value()));
}

}  // namespace Pitfray
