#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/Component.h"

namespace Engine {

// Runs an AnimatorController on its object in the animation step of the frame (after
// routines, before cameras). Parameters are set by name; a name the controller lacks logs a
// warning. Without a controller the setters do nothing.
//
// Timing: the default state is entered (its hooks run) at the animator's first update; a state
// entered during an update gets no time in that update; at most one transition fires per
// update, any-state transitions first, then the current state's in the order they were added.
// Disabling the animator resets it (state and parameters) unless keepStateOnDisable is set.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<AnimatorController> controller) { SetController(std::move(controller)); }
  ~Animator() override;

  // Finalizes the controller (and throws what Finalize throws).
  void SetController(std::shared_ptr<AnimatorController> controller);
  const AnimatorController* controller() const { return _controller.get(); }

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // For callers that read or write a parameter every frame: its slot, found by name once, -1
  // when the controller has no parameter of that name and kind (a trigger reads as a bool). A
  // slot holds until the controller changes; the slot accessors do nothing with -1.
  int ParameterSlot(std::string_view name, AnimatorParameterType type) const;
  float GetFloatAt(int slot) const { return Has(slot) ? _values[static_cast<size_t>(slot)].f : 0.0f; }
  bool GetBoolAt(int slot) const { return Has(slot) && _values[static_cast<size_t>(slot)].b; }
  void SetFloatAt(int slot, float value) {
    if (Has(slot)) _values[static_cast<size_t>(slot)].f = value;
  }

  // Switches to the state at the next update.
  void Play(std::string_view stateName, float normalizedTime = 0);
  // Empty before the first update.
  std::string_view currentStateName() const;
  bool IsInState(std::string_view name) const { return _entered && currentStateName() == name; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

  template <class T, class... A>
  T& AddBehaviour(std::string stateName, A&&... args) {
    auto b = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *b;
    _behaviours.push_back({std::move(stateName), std::move(b)});
    return ref;
  }
  // A hook as a function, for the common case of "do this when the state begins".
  void OnStateEnter(std::string stateName, std::function<void(Animator&)> hook);
  void OnStateExit(std::string stateName, std::function<void(Animator&)> hook);

  // Presentation: an animator that only poses a model, held still during a presentation
  // freeze (World::FreezePresentation). Normal animators drive game logic and never stop.
  enum class UpdateMode { Normal, Presentation };

  float speed = 1;
  bool keepStateOnDisable = false;
  UpdateMode updateMode = UpdateMode::Normal;

  // One update by `deltaTime` seconds; the animation step calls it.
  void Advance(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Hook {
    std::string state;
    std::unique_ptr<StateMachineBehaviour> behaviour;
  };
  enum class Phase { Enter, Update, Exit };

  bool Has(int slot) const { return slot >= 0 && static_cast<size_t>(slot) < _values.size(); }
  Value* Find(std::string_view name, AnimatorParameterType type, const char* kind);
  const Value* Find(std::string_view name, AnimatorParameterType type) const;
  void ResetParameters();
  bool Holds(const AnimatorTransition& t) const;
  void Take(const AnimatorTransition& t);
  void Enter(int state, float normalizedTime);
  void Notify(Phase phase);
  bool Gone() const;

  std::shared_ptr<AnimatorController> _controller;
  std::vector<Value> _values;
  std::vector<Hook> _behaviours;
  int _state = -1;
  double _time = 0;  // seconds in the current state
  bool _entered = false;
  int _pendingState = -1;
  float _pendingTime = 0;
  bool _registered = false;
};

}  // namespace Engine
