#pragma once
#include <limits>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace Pitfray {

// Poses a character's rig from its animator's parameters, after the frame's updates: the body
// bobs and the arms and legs swing with the run speed, the weapon arm (or both) draws back while
// the attack parameter is on and strikes when it goes off, a throw state swings the arm through,
// and a hit leans the body back. Presentation only: it reads the animator and moves nothing but
// the rig, on the presentation clock, so a hit pause holds it.
class CharacterPose : public Engine::Component {
 public:
  Engine::Animator* animator = nullptr;
  Engine::Transform* body = nullptr;
  Engine::Transform* leftArm = nullptr;
  Engine::Transform* rightArm = nullptr;
  Engine::Transform* leftLeg = nullptr;
  Engine::Transform* rightLeg = nullptr;

  // The parameters are looked up at the first pose, and again when the animator or its
  // controller changes.
  // Float: the run speed as a fraction of the top speed. Empty: never runs.
  std::string speedParam = "RunSpeed";
  // Bool: on from the attack's start to its hit moment (the wind-up). Empty: no attack pose.
  std::string attackParam;
  // Bool: on while the character reels from a hit. Empty: no hit pose.
  std::string hitParam;
  // A state the animator enters on each throw; its normalized time runs the swing. Empty: none.
  std::string throwState;
  // A state the animator enters at death: the character topples backward. Empty: none.
  std::string deathState;

  float strideRate = 11.0f;   // radians of the stride cycle per second at full speed
  float bob = 0.14f;          // how high the body lifts at each step at full speed
  float armSwing = 40.0f;     // degrees at full speed
  float legSwing = 35.0f;
  float windUpAngle = 120.0f;  // the weapon arm drawn back, degrees, at the end of the wind-up
  float windUpSeconds = 0.5f;  // how long drawing back takes: the attack's hit delay
  float strikeAngle = 70.0f;   // and swung forward at the hit moment
  float strikeSeconds = 0.3f;
  bool bothArmsAttack = false;  // a two-handed weapon
  float hitLean = 18.0f;

  // The angle the weapon arm is at, for tests: negative drawn back, positive struck through.
  float weaponArmAngle() const { return _armAngle; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Engine::Vector3 _bodyRest;
  Engine::Quaternion _rest[5];
  float _phase = 0.0f;
  float _idle = 0.0f;
  float _windUp = 0.0f;   // seconds into the wind-up
  float _strike = -1.0f;  // seconds into the strike, negative when none runs
  bool _attacking = false;
  float _armAngle = 0.0f;
  float _lean = 0.0f;
  float _fall = 0.0f;
  // The body's last lean and its turn; NaN matches no angle, so the first pose computes it.
  float _leanAngle = std::numeric_limits<float>::quiet_NaN();
  Engine::Quaternion _leanTurn;
  // The parameters' slots in the animator, found again when it or its controller changes.
  void FindSlots();
  const Engine::Animator* _slotsOf = nullptr;
  const void* _slotsController = nullptr;
  int _speedSlot = -1;
  int _attackSlot = -1;
  int _hitSlot = -1;
};

}  // namespace Pitfray
