#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace Engine {

class Collider;
struct OverlapQuery;

// The "show debug shapes" switch of a world. While it is on, every frame draws the footprint of
// every simulated collider (solid ones green, trigger volumes amber) and every overlap query is
// drawn for a second where it was asked (cyan); game code draws its own shapes (ranges, spawn
// points) when Visible() says so. Off, it costs nothing and the physics is not observed.
class DebugShapes final : public WorldModule {
 public:
  static constexpr float kQuerySeconds = 1.0f;
  static constexpr Color kColliderColor{0.3f, 1.0f, 0.4f, 0.9f};
  static constexpr Color kTriggerColor{1.0f, 0.7f, 0.15f, 0.9f};
  static constexpr Color kQueryColor{0.2f, 0.9f, 1.0f, 0.9f};

  explicit DebugShapes(World& world) : _world(world) {}
  ~DebugShapes() override;

  // The switch of the current world; off when there is none.
  static bool Visible();
  static void SetVisible(bool visible);

  bool visible() const { return _visible; }
  void SetShown(bool visible);

  void OnCameraPose() override;  // after the frame's updates, before it is drawn
  void OnFrameEnd() override;

 private:
  void Observe(bool on);
  void OnQuery(const OverlapQuery& query);

  World& _world;
  bool _visible = false;
  bool _observing = false;
  std::vector<Collider*> _colliders;
};

}  // namespace Engine
