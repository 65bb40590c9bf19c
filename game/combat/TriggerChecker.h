#pragma once
#include <functional>

#include "platform/engine/Component.h"

namespace Pitfray {

// Relays the trigger contacts of a child volume to whoever initialised it.
class TriggerChecker : public Engine::Component {
 public:
  using Callback = std::function<void(Engine::Collider&)>;

  // Replaces the earlier callbacks; either may be empty.
  void InitializeChecker(Callback enterCallback, Callback exitCallback) {
    _enterCallback = std::move(enterCallback);
    _exitCallback = std::move(exitCallback);
  }

 protected:
  void OnTriggerEnter(Engine::Collider& other) override {
    if (_enterCallback) _enterCallback(other);
  }
  void OnTriggerExit(Engine::Collider& other) override {
    if (_exitCallback) _exitCallback(other);
  }

 private:
  Callback _enterCallback;
  Callback _exitCallback;
};

}  // namespace Pitfray
