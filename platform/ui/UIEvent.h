#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"

namespace Engine {

// A callback list without arguments (a button's click). Listeners run in the order they were
// added. A member-function listener of an engine object stops being called once the object is
// gone. Listeners may add or remove listeners while the event runs: additions wait for the next
// invocation, removals take effect at once.
class UIEvent {
 public:
  using ListenerId = uint64_t;

  UIEvent() = default;
  UIEvent(const UIEvent&) = delete;
  UIEvent& operator=(const UIEvent&) = delete;

  ListenerId AddListener(std::function<void()> fn);
  // Adding the same object and method twice keeps one registration.
  template <class T>
  ListenerId AddListener(T* owner, void (T::*method)()) {
    Key key = KeyOf(owner, method);
    for (auto& e : _entries)
      if (!e->removed && e->key == key) return e->id;
    std::shared_ptr<detail::Liveness> life;
    if constexpr (std::is_base_of_v<Object, T>) life = owner->liveness();
    return Add([owner, method] { (owner->*method)(); }, key, std::move(life));
  }
  bool RemoveListener(ListenerId id);
  template <class T>
  bool RemoveListener(T* owner, void (T::*method)()) {
    Key key = KeyOf(owner, method);
    for (auto& e : _entries)
      if (!e->removed && e->key == key) return RemoveListener(e->id);
    return false;
  }
  void RemoveAllListeners();
  void Invoke();
  int listenerCount() const;

 private:
  struct Key {
    const void* owner = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    bool operator==(const Key& o) const {
      return owner == o.owner && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };
  struct Entry {
    ListenerId id = 0;
    std::function<void()> fn;
    Key key;
    std::shared_ptr<detail::Liveness> life;
    bool removed = false;
  };
  template <class T>
  static Key KeyOf(T* owner, void (T::*method)()) {
    static_assert(sizeof(method) <= sizeof(Key::method));
    Key k;
    k.owner = owner;
    std::memcpy(k.method, &method, sizeof(method));
    return k;
  }
  ListenerId Add(std::function<void()> fn, Key key, std::shared_ptr<detail::Liveness> life);
  void Compact();

  std::vector<std::unique_ptr<Entry>> _entries;
  int _invoking = 0;
  bool _dirty = false;
};

}  // namespace Engine
