#pragma once
#include "platform/camera/CameraView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"

namespace Engine {

// A perspective camera looking along its transform's forward axis. Screen points are pixels
// with the origin at the bottom left, as the input reports them; the aspect follows the screen.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Take the pose (and field of view) of the active virtual camera each frame.
  bool followVirtualCamera = true;

  // The first enabled camera whose object is tagged "MainCamera", or null.
  static Camera* main();

  float aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect = 0; }
  int pixelWidth() const;
  int pixelHeight() const;

  // The pose and lens as they are now, for converting many points.
  CameraView view() const;
  // x, y in screen pixels; z is the distance in front of the camera in world units.
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const { return view().WorldToScreenPoint(worldPoint); }
  // The point `screenPoint.z` world units in front of the camera under the screen point.
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(Vector2 screenPoint) const { return view().ScreenPointToRay(screenPoint); }
  Ray ScreenPointToRay(Vector3 screenPoint) const {
    return ScreenPointToRay(Vector2(screenPoint.x, screenPoint.y));
  }

  // For the renderer: OpenGL conventions, the view looking along -z.
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _aspect = 0;  // 0: the screen's
};

}  // namespace Engine
