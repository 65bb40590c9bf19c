/*
 * Sorts the child bars by descending height each frame: one at y 300 goes before one at 120.
 */
#include "game/presentation/HealthBarDepthOrder.h"

#include "platform/engine/Transform.h"

namespace Pitfray {

void HealthBarDepthOrder::LateUpdate() {
  transform().SortChildrenByKey(
      _byHeight, [](const Engine::Transform& bar) { return bar.position().y; },
      [](float a, float b) { return a > b; });
}

}  // namespace Pitfray
