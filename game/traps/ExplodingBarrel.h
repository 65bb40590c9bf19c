#pragma once
#include <string>
#include <vector>

#include "game/presentation/VFXObject.h"
#include "platform/audio/AudioTypes.h"
#include "game/traps/IFirePitTriggerable.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/vars/Reference.h"

namespace Engine {
class Collider;
class ImpulseSource;
class SpriteRenderer;
}  // namespace Engine

namespace Pitfray {

class DamageSystem;
class ExplodingBarrelTrapBehaviour;
class IEntity;
class MovementComponent;
class TriggerChecker;
struct ExplodingBarrelTrapGameSettings;

// A movable barrel. An enemy touching it or a burning fire pit sets it off at once; a weapon
// pushes it and lights its fuse (a held one only once its base says so); a knock-back trap only
// pushes it. The blast damages and pushes
// enemies and the player in range and sets off the other barrels there.
class ExplodingBarrel : public Engine::Component, public IFirePitTriggerable {
 public:
  int damageLayerMask = 0;
  float knockbackForce = 0.0f;
  float timeTakenToSlowdown = 1.0f;
  bool useInterpolation = false;
  float interpolationBeginRange = 0.3f;
  ExplodingBarrelTrapGameSettings* enemySettings = nullptr;
  // Its record also sets the fuse, the radius and the fire damage multiplier.
  ExplodingBarrelTrapGameSettings* playerSettings = nullptr;
  Engine::Template<VFXObject> explosionFX;
  Engine::Template<VFXObject> firePitExplosionFX;
  std::string weaponTag = "Weapon";
  Engine::Reference<std::string> knockbackTraps;
  Engine::Reference<std::string> moveableTraps;
  // Alpha of the blast-radius marker over the fuse, from 0 (lit) to 1 (explosion).
  Engine::AnimationCurve blastFade;
  Engine::ImpulseSource* impulseSource = nullptr;
  TriggerChecker* barrelCollider = nullptr;
  Engine::SpriteRenderer* blastRadiusSprite = nullptr;
  DamageSystem* damageSystem = nullptr;
  MovementComponent* movementComponent = nullptr;

  bool Exploded() const { return _exploded; }
  bool triggered() const { return _triggered; }
  float explosionTime() const { return _explosionTime; }
  float blastRadius() const { return _blastRadius; }
  void ActivateBarrel();
  void SetUpOwner(ExplodingBarrelTrapBehaviour& ownerBev);
  void TriggerExplosion(bool destroyByPit);
  void TriggerByFirePit(FirePitTrapBehaviour& firePit) override { TriggerExplosion(true); }

  void ApplyDamage(IEntity& target, const ExplodingBarrelTrapGameSettings& settings, bool destroyByPit);
  void ApplyKnockback(IEntity& target, const ExplodingBarrelTrapGameSettings& settings, bool destroyByPit);
  void AdjustBlastSize();
  void UpdateBlastFade();
  void OnContact(Engine::Collider& col);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Push(const Engine::Collider& col);
  bool ArmedAgainst(const Engine::Collider& weapon) const;

  Engine::Ref<ExplodingBarrelTrapBehaviour> _owner;
  bool _triggered = false;
  Engine::Color _initialColor;
  bool _exploded = false;
  float _blastRadius = 0.0f;
  float _minimumDistanceForMaxDamage = 0.0f;
  float _explosionTime = 0.0f;
  std::vector<Engine::Collider*> _blastHits;  // kept between blasts to avoid reallocating
  Engine::SoundHandle _fuse = 0;              // hissing while it burns
};

}  // namespace Pitfray
