#pragma once
#include "platform/engine/Component.h"

namespace Engine {
class Image;
}

namespace Pitfray {

// A bar drawn by a filled image.
class FillBarUI : public Engine::Component {
 public:
  Engine::Image* fillBarImage = nullptr;

  void SetProgress01(float amount);
  // An empty maximum counts as `cur`: any non-zero progress shows a full bar.
  void SetProgress(float cur, float max);
};

}  // namespace Pitfray
