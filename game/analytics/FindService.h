#pragma once
#include "framework/core/Core.h"

namespace Pitfray::Analytics {

// The running Core's service that is a T, or null without a word: scenes and menus that also run
// without the framework (tests, a level on its own) ask quietly.
template <class T>
T* FindService() {
  Korvelsoft::Core* core = Korvelsoft::Core::Instance();
  if (!core || !core->services) return nullptr;
  for (const auto& service : core->services->services())
    if (T* found = dynamic_cast<T*>(service.get())) return found;
  return nullptr;
}

}  // namespace Pitfray::Analytics
