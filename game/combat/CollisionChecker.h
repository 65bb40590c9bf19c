#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/physics/Collision.h"

namespace Pitfray {

// Relays the collision enters of a child collider to whoever initialised it.
class CollisionChecker : public Engine::Component {
 public:
  using Callback = std::function<void(const Engine::Collision&)>;

  // Replaces the earlier callback.
  void InitializeChecker(Callback callback) { _stored = std::move(callback); }

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override {
    if (_stored) _stored(collision);
  }

 private:
  Callback _stored;
};

}  // namespace Pitfray
