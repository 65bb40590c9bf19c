#pragma once
#include <string_view>

namespace Engine {

class Animator;

struct AnimatorStateInfo {
  std::string_view name;
  float normalizedTime = 0;  // 1 at the end of the first pass; keeps growing on loops
  float length = 0;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

// A hook attached to one state of an animator: told when the state is entered, on every
// update while it runs and when it is left. Each animator owns its own hook objects.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

}  // namespace Engine
