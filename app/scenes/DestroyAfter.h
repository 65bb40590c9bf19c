#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Pitfray {

// Removes its object after a lifetime: fire-and-forget banners end themselves.
class DestroyAfter : public Engine::Component {
 public:
  float lifetime = 1.0f;

 protected:
  void Update() override {
    _age += Engine::Time::deltaTime();
    if (_age >= lifetime) Engine::Destroy(gameObject());
  }

 private:
  float _age = 0.0f;
};

}  // namespace Pitfray
