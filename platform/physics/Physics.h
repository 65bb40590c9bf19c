#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class Collider;

// Queries of the current world's simulation and the layer collision matrix.
class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  // Colliders on layers in `layerMask` whose shape overlaps the circle of `radius` about
  // `center` on the ground plane (a shape touching it counts), triggers included, in creation
  // order. Writes at most buffer.size() and returns the number written. Answers from the
  // poses of the last physics step; colliders enabled since then take part at their current
  // pose.
  static int OverlapSphere(Vector3 center, float radius, int layerMask, std::span<Collider*> buffer);
  // The same, every result: `results` is cleared and filled.
  static int OverlapSphereAll(Vector3 center, float radius, int layerMask, std::vector<Collider*>& results);

  // The layer collision matrix is process-wide, like the project settings it comes from;
  // it filters collisions and trigger contacts, not queries. Every pair collides by default.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Bit b of the mask set: `layer` collides with layer b (kept symmetric).
  static void SetLayerCollisionMask(int layer, uint32_t mask);
  static uint32_t GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMatrix(const std::array<uint32_t, 32>& rows);
  static void ResetLayerCollisionMatrix();

  static bool LayersCollide(int layerA, int layerB) {
    return (_matrix[static_cast<size_t>(layerA & 31)] >> (layerB & 31)) & 1u;
  }
  static uint32_t matrixVersion() { return _matrixVersion; }

 private:
  static std::array<uint32_t, 32> _matrix;
  static uint32_t _matrixVersion;
};

}  // namespace Engine
