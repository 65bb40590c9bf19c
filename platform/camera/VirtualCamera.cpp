#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/camera/CameraModule.h"
#include "platform/engine/Input.h"

namespace Engine {

void VirtualCamera::SetFollow(Transform* target) {
  _follow = target ? &target->gameObject() : nullptr;
}

Transform* VirtualCamera::follow() const {
  GameObject* go = _follow.get();
  return go && !go->isDestroyed() ? &go->transform() : nullptr;
}

void VirtualCamera::UpdatePose() {
  Transform* target = follow();
  if (!target) {
    _position = transform().position();
    _rotation = transform().rotation();
    return;
  }
  _rotation = Quaternion::Euler(pitch, yaw, 0);
  Vector3 look = target->position() + offset;
  if (confine.enabled) look = Confined(look);
  _position = look - _rotation * Vector3::forward() * cameraDistance;
  transform().SetPositionAndRotation(_position, _rotation);
}

Vector3 VirtualCamera::Confined(Vector3 look) const {
  const float theta = pitch * Mathf::Deg2Rad;
  const float halfFov = fieldOfView * 0.5f * Mathf::Deg2Rad;
  const float tanHalf = std::tan(halfFov);
  float a = aspect;
  if (a <= 0) a = Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
  // The camera's own ground axes: u to its right, v straight ahead.
  const float yawRad = yaw * Mathf::Deg2Rad;
  const Vector3 right(std::cos(yawRad), 0, -std::sin(yawRad));
  const Vector3 ahead(std::sin(yawRad), 0, std::cos(yawRad));
  float uMin = std::numeric_limits<float>::max(), uMax = -uMin, vMin = uMin, vMax = -uMin;
  for (Vector2 c : {confine.min, confine.max, Vector2(confine.min.x, confine.max.y),
                    Vector2(confine.max.x, confine.min.y)}) {
    const Vector3 p(c.x, 0, c.y);
    uMin = std::min(uMin, Vector3::Dot(p, right));
    uMax = std::max(uMax, Vector3::Dot(p, right));
    vMin = std::min(vMin, Vector3::Dot(p, ahead));
    vMax = std::max(vMax, Vector3::Dot(p, ahead));
  }
  const float m = confine.margin;
  const float lookU = Vector3::Dot(look, right), lookV = Vector3::Dot(look, ahead);
  // Height of the camera over the ground, and its distance behind the looked-at point.
  const float h = look.y - confine.height + cameraDistance * std::sin(theta);
  const float back = cameraDistance * std::cos(theta);
  if (h <= 0) return look;
  // Ground rows under the top and bottom screen edges, as distances ahead of the camera.
  auto ahead_of = [h](float depression) { return h * std::cos(depression) / std::sin(depression); };
  const float top = theta - halfFov > 0 ? ahead_of(theta - halfFov) : std::numeric_limits<float>::infinity();
  const float bottom = ahead_of(std::min(theta + halfFov, Mathf::PI - 1e-4f));
  float camV = lookV - back;
  const float lowest = vMin - m - bottom, highest = vMax + m - top;
  if (lowest <= highest) {
    camV = std::clamp(camV, lowest, highest);
  } else if (std::isfinite(top)) {
    // Larger than the area: the far and near edges sit as far inside the top and bottom screen
    // edges, i.e. their depressions are the same angle above and below the view's middle.
    const Balance& b = _balance;
    if (b.valid && b.h == h && b.vMin == vMin && b.vMax == vMax && b.theta == theta) {
      camV = b.camV;
    } else {
      auto balance = [&](float c) { return std::atan2(h, vMax - c) + std::atan2(h, vMin - c) - 2 * theta; };
      float lo = vMin - 100 * (h + (vMax - vMin) + 1), hi = vMax;
      for (int i = 0; i < 50; ++i) {
        const float mid = (lo + hi) / 2;
        (balance(mid) < 0 ? lo : hi) = mid;
      }
      camV = (lo + hi) / 2;
      _balance = {h, vMin, vMax, theta, camV, true};
    }
  }
  // Sideways: the view's half width on the ground row `s` ahead of the camera.
  auto halfWidthAt = [&](float s) { return (s * std::cos(theta) + h * std::sin(theta)) * tanHalf * a; };
  auto fits = [&](float halfWidth) { return uMin - m + halfWidth <= uMax + m - halfWidth; };
  // The widest row of the area in view counts: the far edge, or the top of the screen. Where the
  // area is narrower than that row, the target's own row decides instead, so that the target
  // stays in view and only the far corners show a little beyond the area.
  const float far = std::max(0.0f, std::min(top, vMax + m - camV));
  float halfWidth = halfWidthAt(far);
  if (!fits(halfWidth)) halfWidth = halfWidthAt(std::max(0.0f, lookV - camV));
  float u = (uMin + uMax) / 2;
  if (fits(halfWidth)) u = std::clamp(lookU, uMin - m + halfWidth, uMax + m - halfWidth);
  const float v = camV + back;
  return right * u + ahead * v + Vector3(0, look.y, 0);
}

void VirtualCamera::OnEnable() {
  _position = transform().position();
  _rotation = transform().rotation();
  world().GetModule<CameraModule>().Add(*this);
}

void VirtualCamera::OnDisable() {
  world().GetModule<CameraModule>().Remove(*this);
}

}  // namespace Engine
