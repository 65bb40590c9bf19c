#include "game/presentation/HealthBarDepthOrder.h"

#include "platform/engine/Transform.h"

namespace Pitfray {

void HealthBarDepthOrder::LateUpdate() {
  transform().SortChildren([](const Engine::Transform* a, const Engine::Transform* b) {
    return a->position().y > b->position().y;
  });
}

}  // namespace Pitfray
