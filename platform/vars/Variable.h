#pragma once
#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/vars/Observable.h"
#include "platform/vars/Subscription.h"
#include "platform/vars/ValueText.h"

namespace Engine {

// A shared variable of any type, for code that only shows it or watches it (text binders).
class VariableBase {
 public:
  virtual ~VariableBase() = default;
  virtual const std::string& Name() const = 0;
  // The value's ordinary text form (see ValueText.h).
  virtual std::string ToText() const = 0;
  // Called after every notifying assignment.
  virtual Subscription AddChangeListener(std::function<void()> listener) = 0;
};

// An observable value that outlives scenes. Every assignment notifies the listeners with the
// assigned value, also when the value is unchanged, unless `notifyOnUnchanged` is switched off
// (an unchanged value is then stored silently; types without == always count as changed).
template <class T>
class Variable final : public VariableBase, public Observable<const T&> {
 public:
  Variable() = default;
  explicit Variable(T initial) : _initialValue(initial), _value(std::move(initial)) {}

  const T& Value() const { return _value; }

  void SetValue(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (!notifyOnUnchanged && value == _value) {
        _value = std::move(value);
        return;
      }
    }
    _value = std::move(value);
    if (!this->HasListeners()) return;
    // Listeners get the assigned value even if one of them assigns again meanwhile.
    const T assigned = _value;
    this->Notify(assigned);
  }

  const T& InitialValue() const { return _initialValue; }
  // Declares the designer's initial value and makes it the current one, without notifying:
  // for content loading, before anything listens.
  void Initialize(T initial) {
    _initialValue = initial;
    _value = std::move(initial);
  }
  // Assigns the initial value (notifying like any assignment).
  void ResetToInitial() { SetValue(_initialValue); }

  const std::string& Name() const override { return Observable<const T&>::Name(); }
  std::string ToText() const override { return TextOf(_value); }
  Subscription AddChangeListener(std::function<void()> listener) override {
    return this->AddListener(std::move(listener));
  }

  bool notifyOnUnchanged = true;

 private:
  T _initialValue{};
  T _value{};
};

using IntVariable = Variable<int>;
using FloatVariable = Variable<float>;
using BoolVariable = Variable<bool>;
using StringVariable = Variable<std::string>;
using Vector2Variable = Variable<Vector2>;
using Vector3Variable = Variable<Vector3>;

}  // namespace Engine
