#pragma once
#include <cstdint>
#include <vector>

#include "platform/camera/ImpulseManager.h"
#include "platform/engine/World.h"

namespace Engine {

class Camera;
class VirtualCamera;

// Poses the cameras in the camera step of the frame (after animation, before LateUpdate): every
// live virtual camera follows its target, then each camera that follows virtual cameras takes
// the pose of the live one with the highest priority (the most recently enabled among equals),
// shaken by the impulses under way.
class CameraModule final : public WorldModule {
 public:
  explicit CameraModule(World& world);

  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);

  // The first live camera tagged "MainCamera".
  Camera* main() const;
  VirtualCamera* activeVirtualCamera() const;
  ImpulseManager& impulses() { return _impulses; }
  int64_t now() const { return _world.clock().time; }

  void OnCameraPose() override;

 private:
  struct Entry {
    VirtualCamera* camera;
    uint64_t enabledOrder;
  };
  World& _world;
  std::vector<Camera*> _cameras;
  std::vector<Entry> _virtualCameras;
  uint64_t _enableCount = 0;
  ImpulseManager _impulses;
};

}  // namespace Engine
