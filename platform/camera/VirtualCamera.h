#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {

// A camera placement that follows a target: it looks down at the target (plus `offset`) along
// its pitch and yaw from `cameraDistance` away. Without a target it keeps the pose of its own
// transform. Its transform is moved to the pose it computes; the shake of impulses is added
// only to the camera that takes this pose.
class VirtualCamera : public Component {
 public:
  // A rectangle of ground (world x and z, at `height`) the view keeps to. The looked-at point is
  // moved so that at most `margin` of ground beyond the rectangle shows at any screen edge.
  // Where the view is deeper than the rectangle, the rectangle is centred in it (in screen
  // terms: as much beyond it shows at the top as at the bottom). Where the far rows are wider
  // than the rectangle, the target's own row is kept inside it instead, so the target stays in
  // view; where even that row is wider, the rectangle is centred. Worked out in the camera's yaw
  // frame, from the corners of the rectangle.
  struct ConfineArea {
    bool enabled = false;
    Vector2 min;  // world x, z
    Vector2 max;
    float height = 0;
    float margin = 0;
  };

  float cameraDistance = 10;
  float fieldOfView = 60;  // vertical, degrees
  float pitch = 45;        // degrees below the horizon
  float yaw = 0;           // degrees about the up axis; 0 looks along +z
  Vector3 offset;          // added to the target's position: the point looked at
  int priority = 10;
  bool listenToImpulses = true;
  float impulseGain = 1;
  ConfineArea confine;
  // Width over height of the view; 0 takes the screen's.
  float aspect = 0;

  void SetFollow(Transform* target);
  Transform* follow() const;

  // The pose of this frame, without shake.
  Vector3 statePosition() const { return _position; }
  Quaternion stateRotation() const { return _rotation; }
  // Places itself; the camera step calls it every frame.
  void UpdatePose();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 Confined(Vector3 look) const;
  // The last balance found for a view larger than its area, and what it was found for: a camera
  // that holds still asks for the same one every frame.
  struct Balance {
    float h = 0, vMin = 0, vMax = 0, theta = 0, camV = 0;
    bool valid = false;
  };
  mutable Balance _balance;

  Ref<GameObject> _follow;
  Vector3 _position;
  Quaternion _rotation;
};

}  // namespace Engine
