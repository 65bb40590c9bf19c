#pragma once
#include "platform/vars/Observable.h"

namespace Engine {

// A broadcast event without a value. Raising calls the wired listeners, then the
// code-registered ones, each group from the last registered to the first.
class GameEvent final : public Observable<> {
 public:
  void Raise() { Notify(); }
};

}  // namespace Engine
