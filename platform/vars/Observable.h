#pragma once
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/vars/ListenerList.h"
#include "platform/vars/Subscription.h"

namespace Engine {

// The listener side shared by variables, events and lists. Listeners are callables taking the
// notified arguments, or nothing.
//
// Two registration styles:
//   Subscription s = ev.AddListener([this] { ... });      // removed when `s` is reset or dies
//   ev.AddListener(this, &Player::OnWaveStart);            // in OnEnable / Start
//   ev.RemoveListener(this, &Player::OnWaveStart);         // in OnDisable / OnDestroy
// A member listener of an engine object is dropped once that object is freed, so a forgotten
// removal costs a stale entry, not a crash.
template <class... Args>
class Observable {
 public:
  Observable() = default;
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  template <class F>
  Subscription AddListener(F&& listener) {
    return Subscribe(ListenerGroup::Code, std::forward<F>(listener));
  }
  // For scene assembly: these run before every code-registered listener.
  template <class F>
  Subscription AddWiredListener(F&& listener) {
    return Subscribe(ListenerGroup::Wired, std::forward<F>(listener));
  }

  // Registering the same object and method twice keeps one registration (and returns its id).
  template <class C, class M, std::derived_from<C> O>
  ListenerId AddListener(O* owner, M C::*method) {
    return AddMember(ListenerGroup::Code, owner, method);
  }
  template <class C, class M, std::derived_from<C> O>
  ListenerId AddWiredListener(O* owner, M C::*method) {
    return AddMember(ListenerGroup::Wired, owner, method);
  }
  template <class C, class M, std::derived_from<C> O>
  bool RemoveListener(O* owner, M C::*method) {
    return _listeners->RemoveMember(KeyOf(static_cast<C*>(owner), method));
  }

  // Removes a listener of either group by id; false if it was not registered (any more).
  bool RemoveListener(ListenerId id) { return _listeners->Remove(id); }

  size_t ListenerCount() const { return _listeners->Count(); }

 protected:
  ~Observable() = default;

  void Notify(Args... args) { _listeners->Raise(args...); }
  bool HasListeners() const { return !_listeners->Empty(); }

 private:
  using List = detail::ListenerList<Args...>;

  template <class F>
  static typename List::Fn Wrap(F&& f) {
    using Fd = std::decay_t<F>;
    if constexpr (std::is_invocable_v<Fd&, Args...>) {
      return typename List::Fn(std::forward<F>(f));
    } else {
      static_assert(std::is_invocable_v<Fd&>, "a listener takes the notified value or nothing");
      return [g = Fd(std::forward<F>(f))](Args...) mutable { g(); };
    }
  }

  template <class F>
  Subscription Subscribe(ListenerGroup group, F&& f) {
    ListenerId id = _listeners->Add(group, Wrap(std::forward<F>(f)));
    return Subscription(_listeners, id);
  }

  template <class C, class P>
  static detail::MemberKey KeyOf(C* owner, P method) {
    static_assert(sizeof(P) <= sizeof(detail::MemberKey::method));
    detail::MemberKey key;
    key.owner = static_cast<const void*>(owner);
    key.type = &typeid(P);
    std::memcpy(key.method.data(), &method, sizeof(P));
    return key;
  }

  template <class C, class M, class O>
  ListenerId AddMember(ListenerGroup group, O* owner, M C::*method) {
    static_assert(std::is_function_v<M>, "a member listener is a member function");
    C* target = owner;
    std::shared_ptr<detail::Liveness> life;
    if constexpr (std::is_base_of_v<Object, C>) {
      life = static_cast<const Object*>(target)->liveness();
    } else if constexpr (std::is_polymorphic_v<C>) {
      if (auto* obj = dynamic_cast<const Object*>(target)) life = obj->liveness();
    }
    typename List::Fn fn = [target, method](Args... args) {
      if constexpr (std::is_invocable_v<decltype(method), C*, Args...>)
        std::invoke(method, target, args...);
      else
        std::invoke(method, target);
    };
    return _listeners->Add(group, std::move(fn), KeyOf(target, method), std::move(life));
  }

  std::string _name;
  std::shared_ptr<List> _listeners = std::make_shared<List>();
};

}  // namespace Engine
