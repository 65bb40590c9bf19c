/*
 * Builds an animator's state graph and checks it before it is run. States, parameters and
 * transitions are first recorded by name, so a transition may name a target that is added later,
 * while its source state must already exist. Finalize then checks the graph as a whole and turns
 * the names in transitions and conditions into indices. Each Add method clears the finalized flag,
 * so a graph that has grown is checked again by the next Finalize. Faults are thrown as
 * std::invalid_argument.
 */
#include "platform/anim/AnimatorController.h"

#include <stdexcept>

namespace Engine {

// ---------------------------------------------------------------------------------------------
// Transition building

namespace {
// The index stays -1 until Resolve looks the parameter up. Returning the same transition lets
// calls be chained, each adding one more condition to the list.
AnimatorTransition& AddCondition(AnimatorTransition& t, AnimatorConditionMode mode, std::string p, float v) {
  t.conditions.push_back({mode, std::move(p), v, -1});
  return t;
}
}  // namespace

AnimatorTransition& AnimatorTransition::If(std::string p) {
  return AddCondition(*this, AnimatorConditionMode::If, std::move(p), 0);
}
AnimatorTransition& AnimatorTransition::IfNot(std::string p) {
  return AddCondition(*this, AnimatorConditionMode::IfNot, std::move(p), 0);
}
AnimatorTransition& AnimatorTransition::Greater(std::string p, float v) {
  return AddCondition(*this, AnimatorConditionMode::Greater, std::move(p), v);
}
AnimatorTransition& AnimatorTransition::Less(std::string p, float v) {
  return AddCondition(*this, AnimatorConditionMode::Less, std::move(p), v);
}
AnimatorTransition& AnimatorTransition::Equals(std::string p, int v) {
  // Thresholds are stored as float in every mode; an int converts exactly up to 16777216 in
  // magnitude, beyond which neighbouring values can become equal.
  return AddCondition(*this, AnimatorConditionMode::Equals, std::move(p), static_cast<float>(v));
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string p, int v) {
  return AddCondition(*this, AnimatorConditionMode::NotEqual, std::move(p), static_cast<float>(v));
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  // With this flag set, a transition out of a state passes Resolve even with no conditions. A
  // second call replaces the earlier time.
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Graph building

AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
  _finalized = false;
  _parameters.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float v) {
  // The three values after the type are the float, int and bool defaults in that order; the ones
  // that don't belong to the type stay zero or false.
  return AddParameter({std::move(name), AnimatorParameterType::Float, v, 0, false});
}
AnimatorController& AnimatorController::AddInt(std::string name, int v) {
  return AddParameter({std::move(name), AnimatorParameterType::Int, 0, v, false});
}
AnimatorController& AnimatorController::AddBool(std::string name, bool v) {
  return AddParameter({std::move(name), AnimatorParameterType::Bool, 0, 0, v});
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter({std::move(name), AnimatorParameterType::Trigger, 0, 0, false});
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
  _finalized = false;
  AnimatorState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  _states.push_back(std::move(s));
  // This points into the vector, so adding another state can leave it dangling. Finish setting up
  // one state before adding the next.
  return _states.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string to) {
  // The source is looked up at once because the transition is stored inside that state; the target
  // name is only checked by Finalize.
  int index = FindState(from);
  if (index < 0)
    throw std::invalid_argument("animator '" + _name + "': no state '" + std::string(from) + "'");
  _finalized = false;
  auto& list = _states[static_cast<size_t>(index)].transitions;
  list.push_back({});
  list.back().to = std::move(to);
  return list.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
  _finalized = false;
  _anyState.push_back({});
  _anyState.back().to = std::move(to);
  return _anyState.back();
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == name) return static_cast<int>(i);
  // Callers must test for -1 before using the result as an index. Until Finalize has refused
  // duplicate names, the first match wins.
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Checking

void AnimatorController::Resolve(AnimatorTransition& t, const std::string& from) {
  // Built before the checks so that each message can name the controller and both ends of the
  // transition.
  const std::string where = "animator '" + _name + "': transition " + from + " -> " + t.to + ": ";
  t.toIndex = FindState(t.to);
  if (t.toIndex < 0) throw std::invalid_argument(where + "no state '" + t.to + "'");
  // With neither, nothing would hold the transition back and it could fire at every update.
  if (t.conditions.empty() && !t.hasExitTime)
    throw std::invalid_argument(where + "needs a condition or an exit time");
  for (AnimatorCondition& c : t.conditions) {
    c.parameterIndex = FindParameter(c.parameter);
    if (c.parameterIndex < 0) throw std::invalid_argument(where + "no parameter '" + c.parameter + "'");
    auto type = _parameters[static_cast<size_t>(c.parameterIndex)].type;
    // Stays false unless the mode suits the parameter's type. For example, Greater("count", 3)
    // passes on an int, while Equals("speed", 3) on a float is refused.
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        break;
      case AnimatorConditionMode::IfNot:
        ok = type == AnimatorParameterType::Bool;
        break;
      case AnimatorConditionMode::Greater:
      case AnimatorConditionMode::Less:
        ok = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        break;
      case AnimatorConditionMode::Equals:
      case AnimatorConditionMode::NotEqual:
        ok = type == AnimatorParameterType::Int;
        break;
    }
    if (!ok) throw std::invalid_argument(where + "parameter '" + c.parameter + "' cannot be tested that way");
  }
}

void AnimatorController::Finalize() {
  // Animators sharing one controller each call this, and only the first call after a change does
  // the work.
  if (_finalized) return;
  if (_states.empty()) throw std::invalid_argument("animator '" + _name + "': no states");
  // Comparing each entry only with earlier ones covers every pair once: with three parameters,
  // 1-0, 2-0 and 2-1.
  for (size_t i = 0; i < _parameters.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (_parameters[i].name == _parameters[k].name)
        throw std::invalid_argument("animator '" + _name + "': parameter '" + _parameters[i].name +
                                    "' twice");
  for (size_t i = 0; i < _states.size(); ++i) {
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(_states[i].length > 0))
      throw std::invalid_argument("animator '" + _name + "': state '" + _states[i].name +
                                  "' needs a length above 0");
    for (size_t k = 0; k < i; ++k)
      if (_states[i].name == _states[k].name)
        throw std::invalid_argument("animator '" + _name + "': state '" + _states[i].name + "' twice");
  }
  // Index 0 is the first state added, which exists because an empty graph was refused above.
  _defaultIndex = _defaultState.empty() ? 0 : FindState(_defaultState);
  if (_defaultIndex < 0)
    throw std::invalid_argument("animator '" + _name + "': no default state '" + _defaultState + "'");
  // Runs after the duplicate checks, so each target or parameter name can match only one entry.
  for (AnimatorState& s : _states)
    for (AnimatorTransition& t : s.transitions) Resolve(t, s.name);
  for (AnimatorTransition& t : _anyState) {
    // Stricter than Resolve, which would accept an exit time alone; here at least one condition is
    // required.
    if (t.conditions.empty())
      throw std::invalid_argument("animator '" + _name + "': transition Any -> " + t.to +
                                  " needs a condition");
    Resolve(t, "Any");
  }
  // Set last, so a throw above leaves the flag false and the next call checks everything again.
  _finalized = true;
}

}  // namespace Engine
