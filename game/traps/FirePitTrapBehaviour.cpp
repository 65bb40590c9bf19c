#include "game/traps/FirePitTrapBehaviour.h"

#include "game/audio/SoundNames.h"
#include "game/audio/SpatialSound.h"
#include "game/combat/DamageSystem.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/IEntity.h"
#include "game/combat/TriggerChecker.h"
#include "game/combat/Utils.h"
#include "game/shared/TimeSystem.h"
#include "game/traps/FirePitTrapGameSettings.h"
#include "game/traps/IFirePitTriggerable.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace Pitfray {

void FirePitTrapBehaviour::Awake() {
  for (TriggerChecker* checker : triggerCheckers)
    if (checker)
      checker->InitializeChecker([this](Engine::Collider& c) { OnEnter(c); },
                                 [this](Engine::Collider& c) { OnExit(c); });
}

void FirePitTrapBehaviour::Update() {
  const float dt = TimeSystem::DeltaTime;
  _timer -= dt;
  if (_preBurstTimer > 0.0f) {
    _preBurstTimer -= dt;
    if (_preBurstTimer <= 0.0f) {
      if (preBurstParticle) preBurstParticle->Play();
      SpatialSound::Play(SoundNames::FIRE_PIT_WARNING, transform().position());
    }
  }
  // A new pit starts with the timer at 0 and not burning: its first frame starts a burst.
  if (_timer <= 0.0f) {
    _active = !_active;
    ResetTimer();
    UpdateFireParticle();
    if (_active) SpatialSound::Play(SoundNames::FIRE_PIT_BURST, transform().position());
  }
  if (!_active) return;
  _fireInterval -= dt;
  if (_fireInterval <= 0.0f) {
    _fireInterval = checkInterval;
    CheckForDamage();
    CheckForCollidableTraps();
  }
}

void FirePitTrapBehaviour::ResetTimer() {
  // The player record rules the pit's rhythm.
  const FirePitTrapData& record = *playerSettings->trapData;
  _fireInterval = 0.0f;  // a burst runs its first check in this same frame
  if (_active) {
    _timer = record.damageDuration;
    _preBurstTimer = 0.0f;
    for (size_t i = _fireDamageList.size(); i-- > 0;) {
      _fireDamageList[i].nextDamageTimer = TimeSystem::CurrentTime + checkInterval;
      Hit(_fireDamageList[i]);
    }
  } else {
    _timer = record.breakDuration;
    // With a warning as long as the break or longer it never plays.
    _preBurstTimer = record.breakDuration - record.preBurstDuration;
  }
}

void FirePitTrapBehaviour::UpdateFireParticle() {
  if (!_active) {
    if (fireParticle) fireParticle->Stop();
    return;
  }
  if (preBurstParticle) preBurstParticle->Stop();
  if (fireParticle) fireParticle->Play();
}

void FirePitTrapBehaviour::CheckForDamage() {
  const float now = TimeSystem::CurrentTime;
  for (size_t i = _fireDamageList.size(); i-- > 0;) {
    FirePitDamage& entry = _fireDamageList[i];
    if (!entry.target || entry.target->isDestroyed()) {
      _fireDamageList.erase(_fireDamageList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (now >= entry.nextDamageTimer) {
      // From the old due time, not from now: at most one hit per check.
      entry.nextDamageTimer += checkInterval;
      Hit(entry);
    }
  }
}

void FirePitTrapBehaviour::CheckForCollidableTraps() {
  for (size_t i = _firePitTriggerable.size(); i-- > 0;) {
    FirePitTriggerable& entry = _firePitTriggerable[i];
    if (!entry.object || entry.object->isDestroyed() || !entry.triggerable) {
      _firePitTriggerable.erase(_firePitTriggerable.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Kept after triggering: an exploded barrel is gone by the next check and dropped then.
    TriggerFirePitTriggerables(*entry.triggerable);
  }
}

void FirePitTrapBehaviour::TriggerFirePitTriggerables(IFirePitTriggerable& triggerable) {
  triggerable.TriggerByFirePit(*this);
}

void FirePitTrapBehaviour::OnEnter(Engine::Collider& col) {
  if (Utils::LayerIsNotPartOfLayerMask(col.gameObject().layer, collidableTrapMask)) {
    CheckAndAddIfIsEntity(col);
    return;
  }
  IFirePitTriggerable* triggerable = col.gameObject().GetComponent<IFirePitTriggerable>();
  if (!triggerable) return;
  if (_active) {
    TriggerFirePitTriggerables(*triggerable);
    return;
  }
  _firePitTriggerable.push_back(FirePitTriggerable{&col.gameObject(), triggerable});
}

void FirePitTrapBehaviour::CheckAndAddIfIsEntity(Engine::Collider& col) {
  IEntity* entity = col.gameObject().GetComponent<IEntity>();
  if (!entity) return;
  const FirePitTrapGameSettings* settings = nullptr;
  if (enemySettings && col.CompareTag(enemySettings->colliderTag))
    settings = enemySettings;
  else if (playerSettings && col.CompareTag(playerSettings->colliderTag))
    settings = playerSettings;
  else
    return;
  FirePitDamage entry{entity->GetHealthComponent(), settings->trapData->damage,
                      TimeSystem::CurrentTime + checkInterval, &col};
  _fireDamageList.push_back(entry);
  if (_active) Hit(entry);
}

void FirePitTrapBehaviour::OnExit(Engine::Collider& col) {
  // At most one record goes per exit: a collider in two overlapping volumes keeps the other.
  if (Utils::LayerIsPartOfLayerMask(col.gameObject().layer, collidableTrapMask)) {
    for (size_t i = _firePitTriggerable.size(); i-- > 0;)
      if (_firePitTriggerable[i].object == &col.gameObject()) {
        _firePitTriggerable.erase(_firePitTriggerable.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    return;
  }
  for (size_t i = _fireDamageList.size(); i-- > 0;)
    if (_fireDamageList[i].target == &col) {
      _fireDamageList.erase(_fireDamageList.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void FirePitTrapBehaviour::Hit(const FirePitDamage& entry) {
  // A record whose health holder is gone is passed on; the damage service refuses it with a warning.
  if (damageSystem) damageSystem->ApplyDamage(entry.damage, entry.targetComponent);
}

}  // namespace Pitfray
