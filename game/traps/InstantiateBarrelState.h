#pragma once
#include "game/traps/ExplodingBarrelTrapBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/Ref.h"

namespace Pitfray {

// Hook on the base's animation state that brings a new barrel.
class InstantiateBarrelState : public Engine::StateMachineBehaviour {
 public:
  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override {
    if (!_owner) _owner = animator.GetComponent<ExplodingBarrelTrapBehaviour>();
    if (_owner) _owner->SpawnNewBarrel();
  }

 private:
  Engine::Ref<ExplodingBarrelTrapBehaviour> _owner;
};

}  // namespace Pitfray
