/*
 * Runs the barrel cycle against the TimeSystem clock. OnBarrelDeath sets a due time, Update starts
 * the spawn animation once it is reached, and InstantiateBarrelState then calls SpawnNewBarrel,
 * which creates the barrel and hands it this base. Update also polls the build point until the
 * hero is off it, then stops asking.
 */
#include "game/traps/ExplodingBarrelTrapBehaviour.h"

#include "game/shared/TimeSystem.h"
#include "game/traps/ExplodingBarrelTrapGameSettings.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace Pitfray {

void ExplodingBarrelTrapBehaviour::Update() {
  // A null build-point system counts as the hero having left, so the base cannot wait on it
  // forever.
  if (!_armedAgainstHeldWeapons) {
    const TrapBuildPointSystem* points = _buildPoints.get();
    if (!points || !points->IsPlayerOnPoint(_buildPointIndex)) {
      _armedAgainstHeldWeapons = true;
      _buildPoints = nullptr;
    }
  }
  if (_needNewBarrel && _timeToNextBarrel <= TimeSystem::CurrentTime) TriggerNewBarrelAnimation();
}

void ExplodingBarrelTrapBehaviour::OnBarrelDeath() {
  _needNewBarrel = true;
  // With a 5 s cooldown, a barrel lost at 12 s is due from 17 s.
  _timeToNextBarrel = TimeSystem::CurrentTime + playerSettings->trapData->barrelRespawnCooldownAfterExplosion;
}

void ExplodingBarrelTrapBehaviour::TriggerNewBarrelAnimation() {
  // Cleared so that Update sets the animation trigger once per explosion, not every frame.
  _needNewBarrel = false;
  if (holeCollider) holeCollider->SetEnabled(true);
  if (trapAnimator) trapAnimator->SetTrigger(spawnAnim);
}

void ExplodingBarrelTrapBehaviour::EnableBarrelVisual() {
  if (visualBarrel) visualBarrel->SetActive(true);
}

void ExplodingBarrelTrapBehaviour::SpawnNewBarrel() {
  if (visualBarrel) visualBarrel->SetActive(false);
  if (holeCollider) holeCollider->SetEnabled(false);
  if (!barrelTemplate) return;
  ExplodingBarrel& barrel =
      Engine::Instantiate(barrelTemplate, transform().position(), Engine::Quaternion::identity());
  _spawnedBarrel = &barrel;
  barrel.SetUpOwner(*this);
}

void ExplodingBarrelTrapBehaviour::OnBuiltOnPoint(const TrapBuildPointSystem& points, int index) {
  _buildPoints = &points;
  _buildPointIndex = index;
  _armedAgainstHeldWeapons = !points.IsPlayerOnPoint(index);
}

void ExplodingBarrelTrapBehaviour::OnDestroy() {
  // Replacing the trap takes its barrel along, lit or not.
  if (ExplodingBarrel* barrel = _spawnedBarrel.get(); barrel && !barrel->isDestroyed())
    Engine::Destroy(barrel->gameObject());
}

}  // namespace Pitfray
