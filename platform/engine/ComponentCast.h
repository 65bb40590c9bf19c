#pragma once
#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Component;

// dynamic_cast<T*> of a component, with the answer to "is this type a T" remembered per dynamic
// type: a cast that fails walks the type's bases comparing their names, and lookups by type ask
// that of every component they pass. A type derived from Component is then reached with a static
// cast; an interface still takes the dynamic cast, once it is known to succeed.
template <class T, class C>
T* ComponentCast(C* c) {
  static_assert(std::is_base_of_v<Component, std::remove_const_t<C>>);
  if (!c) return nullptr;
  struct Entry {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  // Direct-mapped: type_info objects are laid out apart from each other, so their addresses
  // spread over the slots; a clash only costs the cast again.
  static thread_local std::array<Entry, 64> memo{};
  const std::type_info* type = &typeid(*c);
  Entry& e = memo[(reinterpret_cast<uintptr_t>(type) >> 4) % memo.size()];
  if (e.type != type) e = {type, dynamic_cast<T*>(c) != nullptr};
  if (!e.is) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

}  // namespace Engine
