/*
 * Keeps plain pointers to the registered cameras and virtual cameras, which it does not own, so
 * each must be removed before it is destroyed. Once a frame it updates the virtual cameras, picks
 * one and copies its pose and field of view to the cameras that follow.
 */
#include "platform/camera/CameraModule.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/GameObject.h"

namespace Engine {

CameraModule::CameraModule(World& world) : _world(world) {
  _cameras.reserve(4);
  _virtualCameras.reserve(4);
}

void CameraModule::Add(Camera& camera) {
  // A repeated add keeps the camera's first place in the list, which decides between several
  // tagged cameras in main().
  if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void CameraModule::Remove(Camera& camera) {
  std::erase(_cameras, &camera);
}

void CameraModule::Add(VirtualCamera& camera) {
  // Removing first keeps one entry per virtual camera and gives a re-added one a fresh, higher
  // order number.
  Remove(camera);
  _virtualCameras.push_back({&camera, ++_enableCount});
}

void CameraModule::Remove(VirtualCamera& camera) {
  std::erase_if(_virtualCameras, [&](const Entry& e) { return e.camera == &camera; });
}

Camera* CameraModule::main() const {
  for (Camera* c : _cameras)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

VirtualCamera* CameraModule::activeVirtualCamera() const {
  // Order numbers are unique, so no tie remains: with priorities 10, 20, 20 enabled in that order,
  // the third wins.
  const Entry* best = nullptr;
  for (const Entry& e : _virtualCameras)
    if (!best || e.camera->priority > best->camera->priority ||
        (e.camera->priority == best->camera->priority && e.enabledOrder > best->enabledOrder))
      best = &e;
  return best ? best->camera : nullptr;
}

void CameraModule::OnCameraPose() {
  // A hit pause holds the view where it is, shake included.
  if (_world.presentationFrozen()) return;
  for (const Entry& e : _virtualCameras) e.camera->UpdatePose();
  VirtualCamera* active = activeVirtualCamera();
  // Evaluated before the early return, so finished impulses are dropped even when no virtual
  // camera is active.
  Vector3 shake = _impulses.Displacement(now());
  if (!active) return;
  Vector3 position = active->statePosition();
  // The shake goes into a local copy, so offsets do not pile up in the virtual camera from frame
  // to frame.
  if (active->listenToImpulses) position += shake * active->impulseGain;
  for (Camera* c : _cameras) {
    if (!c->followVirtualCamera) continue;
    c->transform().SetPositionAndRotation(position, active->stateRotation());
    c->fieldOfView = active->fieldOfView;
  }
}

}  // namespace Engine
