/*
 * Shows an enemy's wind-up as a growing marker and a thickening aim line. The enemy wakes
 * LateUpdate when an attack starts; it hides both once the hit moment passes and goes idle when
 * the attack state ends.
 */
#include "game/combat/EnemyTelegraph.h"

#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

namespace Pitfray {

using Engine::Vector3;

void EnemyTelegraph::Start() {
  if (markerFill) _fillScale = markerFill->localScale();
  Show(false);
}

void EnemyTelegraph::OnAttackStart() {
  WakeFrameHooks(Engine::kLateUpdateHook);
}

void EnemyTelegraph::Show(bool show) {
  if (show == _showing) return;
  _showing = show;
  if (marker) marker->gameObject().SetActive(show);
  if (aimLine) aimLine->SetEnabled(show);
}

void EnemyTelegraph::LateUpdate() {
  if (!enemy) return;
  const bool attacking = enemy->Has(Enemy::EnemyState::Attacking);
  // Restarts the clock only on the first frame of an attack, so each wind-up counts from zero.
  if (attacking && !_attacking) _elapsed = 0.0f;
  _attacking = attacking;
  if (attacking) _elapsed += Engine::Time::deltaTime();
  const float delay = enemy->attackHitDelay;
  const bool windingUp = attacking && _elapsed <= delay;
  Show(windingUp);
  if (!windingUp) {
    // Nothing shows and no attack runs: nothing happens here until the next one starts.
    if (!attacking) {
      // Must name itself before going idle, since the enemy's wake-up call goes through this
      // reference.
      enemy->telegraph = this;
      IdleFrameHooks(Engine::kLateUpdateHook);
    }
    return;
  }
  _progress = delay > 0.0f ? Engine::Mathf::Clamp01(_elapsed / delay) : 1.0f;
  if (markerFill) markerFill->SetLocalScale(_fillScale * _progress);
  if (aimLine && aimFrom && enemy->target) {
    const Vector3 from = aimFrom->position();
    const Vector3 to = enemy->target->WorldPos() + Vector3(0, aimHeight, 0);
    aimLine->SetPosition(0, from);
    aimLine->SetPosition(1, to);
    // Thin and faint at first, full and solid as the shot comes.
    aimLine->SetWidth(0.06f + 0.12f * _progress);
  }
}

}  // namespace Pitfray
