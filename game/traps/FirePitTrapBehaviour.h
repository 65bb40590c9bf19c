#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Collider;
class ParticleSystem;
}  // namespace Engine

namespace Pitfray {

class DamageSystem;
class HealthComponent;
class IFirePitTriggerable;
class TriggerChecker;
struct FirePitTrapGameSettings;

// Alternates bursts, which burn everyone standing in the pit, and breaks, near whose end a warning
// announces the next burst. Entities are hit when a burst begins, when they step in during one,
// and once per check interval while it lasts. The fire also sets off triggerable traps.
class FirePitTrapBehaviour : public Engine::Component {
 public:
  // One entity standing in the pit; the collider that came in identifies it.
  struct FirePitDamage {
    Engine::Ref<HealthComponent> targetComponent;
    int32_t damage = 0;
    float nextDamageTimer = 0.0f;  // level-clock time of its next hit
    Engine::Ref<Engine::Collider> target;
  };
  // A triggerable trap that came in during a break.
  struct FirePitTriggerable {
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<IFirePitTriggerable> triggerable;
  };

  float checkInterval = 0.25f;
  FirePitTrapGameSettings* enemySettings = nullptr;
  // Its record also sets the burst and break durations.
  FirePitTrapGameSettings* playerSettings = nullptr;
  int collidableTrapMask = 0;
  std::vector<TriggerChecker*> triggerCheckers;
  DamageSystem* damageSystem = nullptr;
  Engine::ParticleSystem* fireParticle = nullptr;
  Engine::ParticleSystem* preBurstParticle = nullptr;

  void TriggerFirePitTriggerables(IFirePitTriggerable& triggerable);
  void CheckAndAddIfIsEntity(Engine::Collider& col);
  void CheckForDamage();
  void CheckForCollidableTraps();
  void ResetTimer();
  void UpdateFireParticle();
  void OnEnter(Engine::Collider& col);
  void OnExit(Engine::Collider& col);

  bool active() const { return _active; }
  float timer() const { return _timer; }
  const std::vector<FirePitDamage>& fireDamageList() const { return _fireDamageList; }
  const std::vector<FirePitTriggerable>& firePitTriggerable() const { return _firePitTriggerable; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Hit(const FirePitDamage& entry);

  float _fireInterval = 0.0f;
  float _timer = 0.0f;
  bool _active = false;
  float _preBurstTimer = 0.0f;
  std::vector<FirePitDamage> _fireDamageList;
  std::vector<FirePitTriggerable> _firePitTriggerable;
};

}  // namespace Pitfray
