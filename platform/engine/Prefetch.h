#pragma once
#include <cstddef>

namespace Engine {

// Asks the memory for the cache lines [first, first + count) of an object a walk will read soon;
// only a hint, so the object is never read and a null one is passed by.
inline void PrefetchLines(const void* object, int first, int count) {
  const char* p = static_cast<const char*>(object);
  for (int i = first; p && i < first + count; ++i) __builtin_prefetch(p + 64 * i);
}
inline void PrefetchLines(const void* object, int count) { PrefetchLines(object, 0, count); }

// Every line an object of type T lies on, wherever it starts.
template <class T>
void PrefetchObject(const T* object) {
  const char* p = reinterpret_cast<const char*>(object);
  if (!p) return;
  for (size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(p + at);
  __builtin_prefetch(p + sizeof(T) - 1);
}

}  // namespace Engine
