#pragma once
#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/vars/Variable.h"

namespace Engine {

template <class T>
class Reference;

namespace detail {
// What a reference takes as its constant: a value, never a variable or a pointer to one (a
// pointer would convert to a bool constant).
template <class U, class T>
concept ReferenceConstant = std::constructible_from<T, U> && !std::is_convertible_v<U, Variable<T>*> &&
                            !std::is_same_v<std::remove_cvref_t<U>, Variable<T>> &&
                            !std::is_same_v<std::remove_cvref_t<U>, Reference<T>>;
}  // namespace detail

// A component field that holds either a constant or a shared variable. Reads and writes go to
// the variable when there is one; writing through a reference without a variable makes it a
// constant with that value.
//
//   Reference<float> speed{4.5f};                 // a constant
//   speed = &assets.Variable<float>("MoveSpeed");  // now the variable
//   speed.SetValue(5);                             // assigns the variable (and notifies)
//
// Copies share the variable. The variable must outlive the reference (registry variables live
// for the whole process).
template <class T>
class Reference {
 public:
  Reference() = default;
  template <class U>
  requires detail::ReferenceConstant<U, T>
  explicit Reference(U&& constant) : _constant(std::forward<U>(constant)) {}
  Reference(Variable<T>& variable) : _variable(&variable) {}
  Reference(Variable<T>* variable) : _variable(variable) {}

  // Binds a variable; a null pointer leaves the constant in use.
  Reference& operator=(Variable<T>* variable) {
    _variable = variable;
    return *this;
  }
  void Bind(Variable<T>& variable) { _variable = &variable; }
  // Drops the variable and holds `value` instead.
  void SetConstant(T value) {
    _variable = nullptr;
    _constant = std::move(value);
  }

  bool HasVariable() const { return _variable != nullptr; }
  Variable<T>* GetVariable() const { return _variable; }
  const T& ConstantValue() const { return _constant; }

  const T& Value() const { return _variable ? _variable->Value() : _constant; }
  void SetValue(T value) {
    if (_variable)
      _variable->SetValue(std::move(value));
    else
      _constant = std::move(value);
  }

  // Listening on a reference listens on its variable; a constant never notifies, so the result
  // is then empty (and removal finds nothing).
  template <class F>
  Subscription AddListener(F&& listener) {
    return _variable ? _variable->AddListener(std::forward<F>(listener)) : Subscription();
  }
  template <class C, class M, std::derived_from<C> O>
  ListenerId AddListener(O* owner, M C::*method) {
    return _variable ? _variable->AddListener(owner, method) : ListenerId{};
  }
  template <class C, class M, std::derived_from<C> O>
  bool RemoveListener(O* owner, M C::*method) {
    return _variable && _variable->RemoveListener(owner, method);
  }
  bool RemoveListener(ListenerId id) { return _variable && _variable->RemoveListener(id); }

 private:
  T _constant{};
  Variable<T>* _variable = nullptr;
};

using IntReference = Reference<int>;
using FloatReference = Reference<float>;
using BoolReference = Reference<bool>;
using StringReference = Reference<std::string>;
using Vector2Reference = Reference<Vector2>;
using Vector3Reference = Reference<Vector3>;

}  // namespace Engine
