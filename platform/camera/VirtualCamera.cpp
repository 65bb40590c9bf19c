#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraModule.h"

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
  _position = target->position() + offset - _rotation * Vector3::forward() * cameraDistance;
  transform().SetPositionAndRotation(_position, _rotation);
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
