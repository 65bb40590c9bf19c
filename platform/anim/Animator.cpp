/*
 * Runs a state machine over a controller's states and transitions, holding the current state, its
 * time and the parameter values itself. One call of Advance makes at most one change of state: it
 * enters the first state, carries out a pending Play, or moves the time on and takes the first
 * transition that holds. Hooks run in the middle of these steps and may disable or destroy the
 * animator or swap its controller, so the state is checked again before work goes on after them.
 */
#include "platform/anim/Animator.h"

#include <string>

#include "platform/anim/AnimatorModule.h"
#include "platform/engine/CallHook.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

// Lets a plain function serve as a state behaviour. Either function may be empty and is then
// skipped, so one hook can stand for entering alone or leaving alone.
class FunctionHook final : public StateMachineBehaviour {
 public:
  FunctionHook(std::function<void(Animator&)> enter, std::function<void(Animator&)> exit)
      : _enter(std::move(enter)), _exit(std::move(exit)) {}
  void OnStateEnter(Animator& a, const AnimatorStateInfo&) override {
    if (_enter) _enter(a);
  }
  void OnStateExit(Animator& a, const AnimatorStateInfo&) override {
    if (_exit) _exit(a);
  }

 private:
  std::function<void(Animator&)> _enter, _exit;
};

const char* KindName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "parameter";
}

}  // namespace

Animator::~Animator() {
  // OnDisable clears the flag, so this acts only on an animator still registered. The world or the
  // module may already be gone by then.
  if (_registered)
    if (World* w = World::CurrentOrNull())
      if (auto* m = w->FindModule<AnimatorModule>()) m->Remove(*this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  if (controller) controller->Finalize();
  _controller = std::move(controller);
  // The next Advance starts over in the new controller. A Play still pending is dropped, because
  // its index belongs to the old controller's states.
  _entered = false;
  _state = -1;
  _pendingState = -1;
  ResetParameters();
}

void Animator::ResetParameters() {
  // One slot per parameter, in the controller's order, so the same index finds both the definition
  // and the value.
  _values.clear();
  if (!_controller) return;
  for (const AnimatorParameter& p : _controller->parameters())
    _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

// ---------------------------------------------------------------------------------------------
// Parameters

Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type, const char* verb) {
  // The lookup behind the setters. An unknown name or a wrong kind is logged and gives null, so
  // the setter changes nothing. The kind must match exactly: SetBool on a trigger is refused,
  // although GetBool can read one.
  if (!_controller) return nullptr;
  int index = _controller->FindParameter(name);
  if (index < 0) {
    Debug::Log(LogType::Warning, "Animator", "Parameter '" + std::string(name) + "' does not exist.");
    return nullptr;
  }
  auto actual = _controller->parameters()[static_cast<size_t>(index)].type;
  if (actual != type) {
    Debug::Log(LogType::Warning, "Animator",
               std::string(verb) + ": parameter '" + std::string(name) + "' is a " + KindName(actual) +
                   ", not a " + KindName(type) + ".");
    return nullptr;
  }
  return &_values[static_cast<size_t>(index)];
}

// The silent lookup behind the getters: -1 when the controller, the name or a fitting kind is
// missing. A trigger may be read as a bool, since both keep their value in the same field.
int Animator::ParameterSlot(std::string_view name, AnimatorParameterType type) const {
  if (!_controller) return -1;
  int index = _controller->FindParameter(name);
  if (index < 0) return -1;
  auto actual = _controller->parameters()[static_cast<size_t>(index)].type;
  bool boolish = type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
  return actual == type || boolish ? index : -1;
}

const Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  int slot = ParameterSlot(name, type);
  return Has(slot) ? &_values[static_cast<size_t>(slot)] : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = Find(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = Find(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Value* v = Find(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
void Animator::SetTrigger(std::string_view name) {
  // Stays set until a transition that has it as a condition is taken, ResetTrigger is called or
  // the parameters are reset.
  if (Value* v = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
bool Animator::GetBool(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Bool);
  return v && v->b;
}
float Animator::GetFloat(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Float);
  return v ? v->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Int);
  return v ? v->i : 0;
}
bool Animator::HasParameter(std::string_view name) const {
  return _controller && _controller->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------------------------------------
// States

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!_controller) return;
  int index = _controller->FindState(stateName);
  if (index < 0) {
    Debug::Log(LogType::Warning, "Animator",
               "Animator.Play: state '" + std::string(stateName) + "' could not be found.");
    return;
  }
  // Only noted here and carried out by the next Advance, so a hook can call Play without changing
  // the state under its caller. A second call before then replaces the first.
  _pendingState = index;
  _pendingTime = normalizedTime;
}

std::string_view Animator::currentStateName() const {
  if (!_controller || !_entered || _state < 0) return {};
  return _controller->states()[static_cast<size_t>(_state)].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  if (!_controller || !_entered || _state < 0) return info;
  const AnimatorState& s = _controller->states()[static_cast<size_t>(_state)];
  info.name = s.name;
  info.length = s.length;
  info.loop = s.loop;
  // Not wrapped for looping states: 5 seconds into a state of length 2 gives 2.5.
  info.normalizedTime = static_cast<float>(_time / s.length);
  return info;
}

void Animator::OnStateEnter(std::string stateName, std::function<void(Animator&)> hook) {
  _behaviours.push_back({std::move(stateName), std::make_unique<FunctionHook>(std::move(hook), nullptr)});
}

void Animator::OnStateExit(std::string stateName, std::function<void(Animator&)> hook) {
  _behaviours.push_back({std::move(stateName), std::make_unique<FunctionHook>(nullptr, std::move(hook))});
}

// ---------------------------------------------------------------------------------------------
// Update

bool Animator::Gone() const {
  // SetController clears _entered, so a controller swapped by a hook counts as gone too.
  return isDestroyed() || !isActiveAndEnabled() || !_entered;
}

void Animator::Notify(Phase phase) {
  const int state = _state;
  const AnimatorController* controller = _controller.get();
  // Goes by index, and the behaviour's pointer is taken before the call, because a hook may add
  // further hooks and so move the vector's elements.
  for (size_t i = 0; i < _behaviours.size(); ++i) {
    if (_behaviours[i].state != controller->states()[static_cast<size_t>(state)].name) continue;
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    StateMachineBehaviour* b = _behaviours[i].behaviour.get();
    CallHook("Animator", "unknown exception in a state hook", [&] {
      switch (phase) {
        case Phase::Enter:
          b->OnStateEnter(*this, info);
          break;
        case Phase::Update:
          b->OnStateUpdate(*this, info);
          break;
        case Phase::Exit:
          b->OnStateExit(*this, info);
          break;
      }
    });
    // A hook may disable or destroy us, or swap the controller.
    if (Gone() || _state != state || _controller.get() != controller) return;
  }
}

void Animator::Enter(int state, float normalizedTime) {
  // State and time are set before the hooks run, so an enter hook already sees the new state. A
  // normalized time of 0.5 in a state of length 4 starts it at 2.
  _state = state;
  _time = static_cast<double>(normalizedTime) * _controller->states()[static_cast<size_t>(state)].length;
  Notify(Phase::Enter);
}

// The exit time, if there is one, and all conditions must be met. A transition with neither holds
// at once.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.hasExitTime) {
    const AnimatorState& s = _controller->states()[static_cast<size_t>(_state)];
    // The time keeps growing over the loops, so with length 2 and exit time 0.75 this is met from
    // 1.5 on, not just once per loop.
    if (_time / s.length < t.exitTime) return false;
  }
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = _values[static_cast<size_t>(c.parameterIndex)];
    bool isInt =
        _controller->parameters()[static_cast<size_t>(c.parameterIndex)].type == AnimatorParameterType::Int;
    float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        // Strict, as is Less: with a threshold of 3, an int of 4 passes and 3 does not.
        ok = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v.i == static_cast<int>(c.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Take(const AnimatorTransition& t) {
  // Triggers are used up before the hooks run, so one set again by an exit or enter hook is kept
  // for a later transition.
  for (const AnimatorCondition& c : t.conditions)
    if (_controller->parameters()[static_cast<size_t>(c.parameterIndex)].type ==
        AnimatorParameterType::Trigger)
      _values[static_cast<size_t>(c.parameterIndex)].b = false;
  // Copied first: the exit hook may swap the controller, and t belongs to the old one.
  int to = t.toIndex;
  Notify(Phase::Exit);
  if (Gone()) return;
  Enter(to, 0);
}

void Animator::Advance(float deltaTime) {
  if (!_controller || isDestroyed() || !isActiveAndEnabled()) return;
  if (!_entered) {
    int state = _pendingState >= 0 ? _pendingState : _controller->defaultStateIndex();
    float time = _pendingState >= 0 ? _pendingTime : 0;
    // Cleared before the hooks run, so a Play called from an enter hook waits for the next Advance
    // and is not lost.
    _pendingState = -1;
    // Must come before Enter: Notify would take the animator for gone after its first hook, and
    // the hooks would get an empty state info.
    _entered = true;
    Enter(state, time);
    // The call that enters a state adds no time to it; deltaTime counts from the next one.
    return;
  }
  if (_pendingState >= 0) {
    int state = _pendingState;
    float time = _pendingTime;
    _pendingState = -1;
    Notify(Phase::Exit);
    if (Gone()) return;
    Enter(state, time);
    return;
  }
  const AnimatorState& s = _controller->states()[static_cast<size_t>(_state)];
  // The speeds multiply: 0.1 seconds at speed 2 in a state of speed 3 moves the time by 0.6.
  _time += static_cast<double>(deltaTime) * speed * s.speed;
  Notify(Phase::Update);
  // A Play asked for by an update hook goes before any transition and is carried out on the next
  // call.
  if (Gone() || _pendingState >= 0) return;
  // These are tried before the state's own transitions, and in both lists the first that holds
  // wins, so their order is their priority.
  for (const AnimatorTransition& t : _controller->anyStateTransitions()) {
    // Otherwise a condition that stays true would enter the same state again and again.
    if (!t.canTransitionToSelf && t.toIndex == _state) continue;
    if (Holds(t)) {
      Take(t);
      // The loop must end here, as a hook run by Take may have replaced the controller whose list
      // it walks.
      return;
    }
  }
  for (const AnimatorTransition& t : _controller->states()[static_cast<size_t>(_state)].transitions) {
    if (Holds(t)) {
      Take(t);
      return;
    }
  }
}

void Animator::OnEnable() {
  world().GetModule<AnimatorModule>().Add(*this);
  _registered = true;
}

void Animator::OnDisable() {
  if (_registered) world().GetModule<AnimatorModule>().Remove(*this);
  _registered = false;
  // State, time, parameters and a pending Play are kept, so enabling again goes on from there
  // without another enter hook.
  if (keepStateOnDisable) return;
  // Exit hooks are not called for the state dropped here; the next Advance after enabling enters
  // the default state, unless Play names another.
  _entered = false;
  _state = -1;
  _pendingState = -1;
  ResetParameters();
}

}  // namespace Engine
