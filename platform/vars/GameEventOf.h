#pragma once
#include "platform/vars/Observable.h"

namespace Engine {

// A broadcast event carrying one value; listeners take it (by const reference) or nothing.
// Same order as GameEvent.
template <class T>
class GameEventOf final : public Observable<const T&> {
 public:
  void Raise(const T& value) { this->Notify(value); }
};

}  // namespace Engine
