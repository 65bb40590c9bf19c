#pragma once
#include "framework/numbers/MinMaxFloat.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class VirtualCamera;
}

namespace Pitfray {

// Adapts the level camera's distance, once when the level starts, to the screen's shape: taller
// than the reference portrait screen moves it away, wider brings it closer, within bounds.
class CameraDistanceSystem : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "Camera";

  Engine::VirtualCamera* mainVirtualCamera = nullptr;
  Engine::Vector2 refScreenSize{1080.0f, 1920.0f};
  Korvelsoft::MinMaxFloat minMaxDistance{40.0f, 60.0f};

  void SetNewCameraDistance();

 protected:
  void Awake() override { SetNewCameraDistance(); }
};

}  // namespace Pitfray
