#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"

namespace Engine {

// A camera's pose and lens as they are at one moment, for converting many points between world
// and screen without looking them up again for each. The camera's own conversions go through it,
// so both give the same results to the bit.
struct CameraView {
  Vector3 position;
  Quaternion rotation;
  Quaternion inverseRotation;
  float tanHalfFieldOfView = 0;
  float aspect = 1;
  float pixelWidth = 0;
  float pixelHeight = 0;
  float nearClipPlane = 0;

  // x, y in screen pixels; z is the distance in front of the camera in world units.
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 local = inverseRotation * (worldPoint - position);
    const float ndcX = local.x / (local.z * tanHalfFieldOfView * aspect);
    const float ndcY = local.y / (local.z * tanHalfFieldOfView);
    return {(ndcX + 1) * 0.5f * pixelWidth, (ndcY + 1) * 0.5f * pixelHeight, local.z};
  }
  // From the near plane through the screen point.
  Ray ScreenPointToRay(Vector2 screenPoint) const {
    const float ndcX = screenPoint.x / pixelWidth * 2 - 1;
    const float ndcY = screenPoint.y / pixelHeight * 2 - 1;
    const Vector3 local(ndcX * tanHalfFieldOfView * aspect, ndcY * tanHalfFieldOfView, 1);
    const Vector3 direction = rotation * local;
    return Ray(position + direction * nearClipPlane, direction);
  }
};

}  // namespace Engine
