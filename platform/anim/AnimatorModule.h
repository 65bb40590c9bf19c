#pragma once
#include <vector>

#include "platform/engine/World.h"

namespace Engine {

class Animator;

// Advances the enabled animators of its world in the animation step, in the order they were
// enabled. An animator enabled during the step waits for the next frame.
class AnimatorModule final : public WorldModule {
 public:
  explicit AnimatorModule(World& world) : _world(world) { _animators.reserve(32); }

  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t count() const;

  void OnAnimate(float deltaTime) override;

 private:
  World& _world;
  std::vector<Animator*> _animators;  // null where one left during a step
  bool _stepping = false;
};

}  // namespace Engine
