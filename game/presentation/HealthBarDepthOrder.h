#pragma once
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace Pitfray {

// Keeps the bars on its canvas stacked by depth after they have been placed: a bar lower on the
// screen belongs to someone nearer the camera and is drawn over those higher up, so the bars of
// a crowd overlap the way the crowd does instead of in the order it spawned.
class HealthBarDepthOrder : public Engine::Component {
 protected:
  void LateUpdate() override;

 private:
  std::vector<std::pair<float, Engine::Transform*>> _byHeight;  // kept: no allocation per frame
};

}  // namespace Pitfray
