/*
 * Runs a coin from launch to credit. SetUpCoin starts a fresh flight, Update either moves it along
 * its arc or draws it to the player, and a touch or InstantPickUp adds its value to the run's
 * money and deactivates it.
 */
#include "game/coins/CoinScript.h"

#include <cmath>

#include "framework/numbers/MathUtil.h"
#include "game/audio/RisingPitchRun.h"
#include "game/audio/SoundNames.h"
#include "game/audio/SpatialSound.h"
#include "game/presentation/VFXSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace Pitfray {

using Engine::Vector3;

namespace {

// Every coin of the process shares one run: a string of pickups climbs the scale.
RisingPitchRun& PickupRun() {
  static RisingPitchRun run;
  return run;
}

constexpr float kDropVolume = 0.6f;

}  // namespace

void CoinScript::SetUpCoin(int32_t val, Vector3 spawnPos, float force) {
  _coinValue = val;
  // A pooled coin still carries the flags of its last use; a stale one would keep it from flying
  // or bouncing.
  _tweenToTarget = _stop = _collected = _landed = false;
  const float t = timeToMaxHeight.GetRandom();
  const float h = height.GetRandom();
  // From h = v * t / 2 and v = -g * t. With h = 2 and t = 1, gravity is -4 and the launch speed 4,
  // so the coin peaks at 4 - 2 = 2.
  _gravity = -2.0f * h / (t * t);
  const Engine::Vector2 side = Engine::Random::insideUnitCircle();
  // Up at 2h / t: exactly h above the start after t seconds.
  _velocity = Vector3(side.x * force, t * std::fabs(_gravity), side.y * force);
  transform().SetPosition(spawnPos);
  Activate();
}

void CoinScript::Update() {
  // A pulled coin leaves the arc: with lerpSpeed 0.25 a gap of 4 shrinks to 3, then 2.25.
  if (_tweenToTarget) {
    // Once per frame, so the approach depends on the frame rate.
    if (_playerTransform)
      transform().SetPosition(
          Vector3::Lerp(transform().position(), _playerTransform->transform().position(), lerpSpeed));
    return;
  }
  if (_stop || _collected) return;
  const float dt = Engine::Time::deltaTime();
  Vector3 position = transform().position();
  // The half step of gravity makes the arc exact for constant acceleration, whatever the frame
  // length, so the position must be moved before the speed changes.
  position = position + (_velocity + Vector3::up() * (_gravity * dt * 0.5f)) * dt;
  _velocity.y += _gravity * dt;
  if (position.y <= 0.0f) {
    position.y = 0.0f;
    if (!_landed) {
      _landed = true;
      SpatialSound::Play(SoundNames::COIN_DROP, position, kDropVolume);
    }
    _velocity.y = -_velocity.y * bounciness;
    // Ends the ever smaller bounces: with bounciness 0.5, a landing speed of 4 rebounds at about
    // 2, 1 and then 0.5, which stops it.
    if (_velocity.y <= 0.5f) _stop = true;
  }
  transform().SetPosition(position);
}

void CoinScript::OnTriggerEnter(Engine::Collider& other) {
  if (!other.CompareTag(playerTag)) return;
  Credit();
  SpatialSound::Play(SoundNames::COIN_PICKUP, transform().position(), 1.0f, PickupRun().Next(Engine::Time::time()));
  if (!_tweenToTarget) VFXSystem::SpawnVFX(coinPickUpParticle, transform().position());
  Deactivate();
}

void CoinScript::InstantPickUp() {
  Credit();
  Deactivate();
}

void CoinScript::Credit() {
  playerCoinThisRun.SetValue(Korvelsoft::MathUtil::SaturatingAdd(playerCoinThisRun.Value(), _coinValue));
  _collected = true;
}

void CoinScript::TweenToTarget(Engine::Transform& target) {
  _tweenToTarget = true;
  _playerTransform = &target.gameObject();
}

}  // namespace Pitfray
