/*
 * Rescales the virtual camera's distance in place, so a second call would scale the already
 * adapted value again.
 */
#include "game/presentation/CameraDistanceSystem.h"

#include "framework/logging/DevLog.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Input.h"

namespace Pitfray {

void CameraDistanceSystem::SetNewCameraDistance() {
  if (!mainVirtualCamera) {
    Korvelsoft::DevLog::LogWarning(LOG_CATEGORY, "Missing virtual camera");
    return;
  }
  const float d = mainVirtualCamera->cameraDistance;
  const float w = static_cast<float>(Engine::Screen::width());
  const float h = static_cast<float>(Engine::Screen::height());
  // A 1080x2400 screen is 1.25 times as tall as the reference, so 45 becomes 56.25.
  const float distance = ((h / w) * d) / (refScreenSize.y / refScreenSize.x);
  mainVirtualCamera->cameraDistance = minMaxDistance.Clamp(distance);
}

}  // namespace Pitfray
