#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool (If also a trigger); Greater / Less a float or an int; Equals /
// NotEqual an int.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
  int parameterIndex = -1;  // resolved by Finalize
};

// A transition fires when all its conditions hold and, with an exit time, once the state's
// normalized time has reached it. Triggers it tests are consumed when it fires.
struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  bool canTransitionToSelf = true;  // for transitions from any state
  int toIndex = -1;                 // resolved by Finalize

  AnimatorTransition& If(std::string parameter);
  AnimatorTransition& IfNot(std::string parameter);
  AnimatorTransition& Greater(std::string parameter, float threshold);
  AnimatorTransition& Less(std::string parameter, float threshold);
  AnimatorTransition& Equals(std::string parameter, int value);
  AnimatorTransition& NotEqual(std::string parameter, int value);
  AnimatorTransition& ExitTime(float normalizedTime);
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds of one pass; normalized time 1 is its end
  bool loop = false;
  float speed = 1;
  std::vector<AnimatorTransition> transitions;
};

// The state graph an Animator runs: parameters with their defaults, named states (the first
// added is the default unless another is named) and the transitions between them. One
// controller may serve many animators; each animator keeps its own parameter values.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {}) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }

  AnimatorController& AddFloat(std::string name, float defaultValue = 0);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorState& AddState(std::string name, float length = 1, bool loop = false);
  void SetDefaultState(std::string name) { _defaultState = std::move(name); }
  // The returned reference is valid until the next transition is added.
  AnimatorTransition& AddTransition(std::string_view from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);

  // Resolves names and checks the graph; throws std::invalid_argument naming the fault (an
  // unknown state or parameter, a condition of the wrong kind, a transition that could never
  // stop firing). Animators call it when they get the controller; content loading should too.
  void Finalize();
  bool finalized() const { return _finalized; }

  const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
  const std::vector<AnimatorState>& states() const { return _states; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return _anyState; }
  int defaultStateIndex() const { return _defaultIndex; }
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

 private:
  AnimatorController& AddParameter(AnimatorParameter p);
  void Resolve(AnimatorTransition& t, const std::string& from);

  std::string _name;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _anyState;
  std::string _defaultState;
  int _defaultIndex = -1;
  bool _finalized = false;
};

}  // namespace Engine
