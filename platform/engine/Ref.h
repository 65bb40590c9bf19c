#pragma once
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/Prefetch.h"

namespace Engine {

// A pointer to an engine object that reads null once the object is freed (at the end of the
// frame in which it was destroyed). The only safe way to keep an object across frames.
// T may be an interface implemented by a component (Ref<IEntity>).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  Ref(T& p) { Reset(&p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : _ptr(o.get()), _life(o.liveness()) {}

  void Reset(T* p = nullptr) {
    _ptr = p;
    _life.reset();
    if (!p) return;
    const Object* obj;
    if constexpr (std::is_base_of_v<Object, T>) {
      obj = p;
    } else {
      obj = dynamic_cast<const Object*>(p);
    }
    if (obj) _life = obj->liveness();
  }

  T* get() const { return (_life && _life->alive) ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  const std::shared_ptr<detail::Liveness>& liveness() const { return _life; }
  // Asks the memory for the object and its liveness ahead of a walk that will read them; a freed
  // object's address is only prefetched, never read.
  void Prefetch(int lines) const {
    PrefetchLines(_life.get(), 1);
    PrefetchLines(_ptr, lines);
  }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<detail::Liveness> _life;
};

}  // namespace Engine
