/*
 * Registers enabled cameras with the world's camera module and works out their lens and pose on
 * request. Sizes come from the screen and the pose from the transform at the time of each call, so
 * results hold only until one of these changes.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/camera/CameraModule.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace Engine {

// Gives null when there is no current world, no camera module in it, or no tagged camera among
// those enabled.
Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  CameraModule* m = w->FindModule<CameraModule>();
  return m ? m->main() : nullptr;
}

void Camera::OnEnable() {
  world().GetModule<CameraModule>().Add(*this);
}
void Camera::OnDisable() {
  world().GetModule<CameraModule>().Remove(*this);
}

int Camera::pixelWidth() const {
  return Screen::width();
}
int Camera::pixelHeight() const {
  return Screen::height();
}

// An aspect above zero set by hand wins over the screen's. A screen without height gives 1 instead
// of dividing by zero.
float Camera::aspect() const {
  if (_aspect > 0) return _aspect;
  int h = Screen::height();
  return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

CameraView Camera::view() const {
  const Transform& t = transform();
  CameraView v;
  v.position = t.position();
  v.rotation = t.rotation();
  v.inverseRotation = Quaternion::Inverse(v.rotation);
  v.tanHalfFieldOfView = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  v.aspect = aspect();
  v.pixelWidth = static_cast<float>(pixelWidth());
  v.pixelHeight = static_cast<float>(pixelHeight());
  v.nearClipPlane = nearClipPlane;
  return v;
}

// The inverse of WorldToScreenPoint. On an 800 by 600 screen, pixel (400, 300) becomes (0, 0),
// straight ahead; (400, 600) becomes (0, 1), which at 60 degrees and z = 10 lies about 5.77 units
// up. The offsets grow with z because the view widens with distance.
Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
  const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float ndcX = screenPoint.x / static_cast<float>(pixelWidth()) * 2 - 1;
  const float ndcY = screenPoint.y / static_cast<float>(pixelHeight()) * 2 - 1;
  const float z = screenPoint.z;
  Vector3 local(ndcX * tanHalf * aspect() * z, ndcY * tanHalf * z, z);
  return transform().position() + transform().rotation() * local;
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Our cameras look along +z; OpenGL's view looks along -z.
  const Transform& t = transform();
  // The pose is inverted with unit scale, so the object's own scale does not distort the view. The
  // flip applies last: a point 5 units ahead ends at z = -5.
  return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

}  // namespace Engine
