#pragma once
#include <cstdint>
#include <string>

#include "framework/numbers/MinMaxFloat.h"
#include "game/pooling/PoolableBehaviour.h"
#include "game/presentation/VFXObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

// A pooled coin: it hops out on a ballistic arc, bounces on the ground (y = 0) losing vertical
// speed, comes to rest, and is collected by the player's touch, by a pull to the player at a
// wave end or on the spot at the level's end. It clinks on its first touch of the ground, and a
// quick run of pickups rises in pitch.
class CoinScript : public Tintmarch::Helpers::Pooling::PoolableBehaviour {
 public:
  std::string playerTag = "Player";
  Engine::Reference<int> playerCoinThisRun;
  Engine::Template<VFXObject> coinPickUpParticle;
  Korvelsoft::MinMaxFloat height{2.0f, 3.0f};
  Korvelsoft::MinMaxFloat timeToMaxHeight{1.0f, 1.5f};
  float bounciness = 0.5f;
  float lerpSpeed = 0.25f;

  // Launches the coin from `spawnPos` and activates it.
  void SetUpCoin(int32_t val, Engine::Vector3 spawnPos, float force);
  // Credits the coin at once, without an effect.
  void InstantPickUp();
  void TweenToTarget(Engine::Transform& target);
  bool Collected() const { return _collected; }

  int32_t coinValue() const { return _coinValue; }
  Engine::Vector3 velocity() const { return _velocity; }
  float gravity() const { return _gravity; }
  bool stopped() const { return _stop; }
  bool tweeningToTarget() const { return _tweenToTarget; }

 protected:
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  void Credit();

  int32_t _coinValue = 0;
  Engine::Vector3 _velocity;
  float _gravity = 0.0f;
  bool _stop = false;
  bool _collected = false;
  bool _tweenToTarget = false;
  bool _landed = false;  // its first touch of the ground has sounded
  Engine::Ref<Engine::GameObject> _playerTransform;
};

}  // namespace Pitfray
