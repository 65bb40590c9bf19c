#include "game/presentation/CharacterPose.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Pitfray {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
float Ease(float t) {
  t = Engine::Mathf::Clamp01(t);
  return 1.0f - (1.0f - t) * (1.0f - t);
}
// An angle of a cycle moved on by `by` and wrapped into a turn, as fmod wraps it. Below two turns
// one turn off is exact (the two are within a factor of two), which is fmod's result there.
float Advance(float angle, float by) {
  constexpr float kTurn = 2.0f * Engine::Mathf::PI;
  const float a = angle + by;
  if (a >= 0.0f && a < kTurn) return a;
  if (a >= kTurn && a < 2.0f * kTurn) return a - kTurn;
  return std::fmod(a, kTurn);
}
// A turn about x: every part of the rig swings about that axis alone.
Quaternion XTurn(float degrees) {
  const float h = degrees * Engine::Mathf::Deg2Rad * 0.5f;
  // A still limb turns by nothing: sin(h) is h itself, zero of the same sign, and cos(h) is 1.
  if (h == 0.0f) return {h, 0.0f, 0.0f, 1.0f};
  return {std::sin(h), 0.0f, 0.0f, std::cos(h)};
}
// The same turn the other way, without a second sine.
Quaternion Mirrored(Quaternion turn) {
  return {-turn.x, 0.0f, 0.0f, turn.w};
}
// rest * turn for a turn about x: the product's terms in the turn's zero parts are left out.
// They only ever added a zero, so at most the sign of a zero part differs.
Quaternion Turned(Quaternion rest, Quaternion turn) {
  const float s = turn.x, c = turn.w;
  return {rest.w * s + rest.x * c, rest.y * c + rest.z * s, rest.z * c - rest.y * s, rest.w * c - rest.x * s};
}
}  // namespace

void CharacterPose::Start() {
  Engine::Transform* parts[5] = {body, leftArm, rightArm, leftLeg, rightLeg};
  for (int i = 0; i < 5; ++i) _rest[i] = parts[i] ? parts[i]->localRotation() : Quaternion::identity();
  if (body) _bodyRest = body->localPosition();
}

void CharacterPose::FindSlots() {
  using Type = Engine::AnimatorParameterType;
  _slotsOf = animator;
  _slotsController = animator ? animator->controller() : nullptr;
  auto slot = [&](const std::string& name, Type type) {
    return animator && !name.empty() ? animator->ParameterSlot(name, type) : -1;
  };
  _speedSlot = slot(speedParam, Type::Float);
  _attackSlot = slot(attackParam, Type::Bool);
  _hitSlot = slot(hitParam, Type::Bool);
}

void CharacterPose::LateUpdate() {
  const float dt = Engine::Time::presentationDeltaTime();
  if (dt <= 0.0f) return;
  if (animator != _slotsOf || (animator && animator->controller() != _slotsController)) FindSlots();
  const float speed = animator ? Engine::Mathf::Clamp01(animator->GetFloatAt(_speedSlot)) : 0.0f;
  _phase = Advance(_phase, dt * strideRate * (0.35f + 0.65f * speed));
  _idle = Advance(_idle, dt * 2.2f);
  const float stride = std::sin(_phase);
  const float swing = stride * speed;

  // The wind-up follows the parameter; the strike plays out on its own once it drops.
  const bool attacking = animator && animator->GetBoolAt(_attackSlot);
  if (attacking && !_attacking) _windUp = 0.0f;
  if (!attacking && _attacking) _strike = 0.0f;
  _attacking = attacking;
  float attackAngle = 0.0f;
  if (attacking) {
    _windUp += dt;
    attackAngle = -windUpAngle * Ease(_windUp / std::max(windUpSeconds, 0.01f));
    _strike = -1.0f;
  } else if (_strike >= 0.0f) {
    _strike += dt;
    const float t = _strike / std::max(strikeSeconds, 0.01f);
    attackAngle = t < 0.35f ? Engine::Mathf::Lerp(-windUpAngle, strikeAngle, Ease(t / 0.35f))
                            : strikeAngle * (1.0f - Ease((t - 0.35f) / 0.65f));
    if (t >= 1.0f) _strike = -1.0f;
  }
  // A throw: the arm reaches back and whips through in the state's time.
  if (animator && !throwState.empty() && animator->IsInState(throwState)) {
    const float t = Engine::Mathf::Clamp01(animator->GetCurrentAnimatorStateInfo().normalizedTime);
    attackAngle = t < 0.3f ? -windUpAngle * Ease(t / 0.3f)
                           : Engine::Mathf::Lerp(-windUpAngle, strikeAngle, Ease((t - 0.3f) / 0.7f));
  }
  _armAngle = attackAngle;

  const bool hit = animator && animator->GetBoolAt(_hitSlot);
  _lean = Engine::Mathf::MoveTowards(_lean, hit ? hitLean : 0.0f, dt * 160.0f);

  const bool dead = animator && !deathState.empty() && animator->IsInState(deathState);
  _fall = Engine::Mathf::MoveTowards(_fall, dead ? 80.0f : 0.0f, dt * 240.0f);

  if (body) {
    const float step = bob * std::fabs(stride) * speed;
    // At full speed the idle breath adds a zero, which leaves a non-zero step as it is.
    const float still = 1.0f - speed;
    const float lift = still == 0.0f && step != 0.0f ? step : step + 0.02f * std::sin(_idle) * still;
    body->SetLocalPosition(_bodyRest + Vector3(0, lift, 0));
    // Leaning into the run, back from a hit, forward into a strike. The lean holds for long
    // stretches (a steady run), so its turn is kept for as long as the angle stays the same.
    const float lean = 8.0f * speed - _lean + 0.08f * attackAngle - _fall;
    if (std::bit_cast<uint32_t>(lean) != std::bit_cast<uint32_t>(_leanAngle)) {
      _leanAngle = lean;
      _leanTurn = XTurn(lean);
    }
    body->SetLocalRotation(Turned(_rest[0], _leanTurn));
  }
  // A positive turn about x swings a hanging arm backward: drawn back is positive there.
  const bool attackPose = attackAngle != 0.0f;
  const Quaternion armForward = XTurn(swing * armSwing);
  const Quaternion attackTurn = attackPose ? XTurn(-attackAngle) : Quaternion::identity();
  if (leftArm) leftArm->SetLocalRotation(Turned(_rest[1], attackPose && bothArmsAttack ? attackTurn : armForward));
  if (rightArm) rightArm->SetLocalRotation(Turned(_rest[2], attackPose ? attackTurn : Mirrored(armForward)));
  if (leftLeg || rightLeg) {
    const Quaternion legForward = XTurn(swing * legSwing);
    if (leftLeg) leftLeg->SetLocalRotation(Turned(_rest[3], Mirrored(legForward)));
    if (rightLeg) rightLeg->SetLocalRotation(Turned(_rest[4], legForward));
  }
}

}  // namespace Pitfray
