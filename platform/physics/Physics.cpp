/*
 * Static front for the current world's overlap queries and for the process-wide layer matrix.
 * Queries go to that world's PhysicsWorld and give 0 when there is none. Matrix edits raise a
 * version number, which PhysicsWorld compares at each fixed step to learn that its contacts need
 * filtering again.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {
std::array<uint32_t, 32> AllCollide() {
  std::array<uint32_t, 32> rows;
  rows.fill(0xFFFFFFFFu);
  return rows;
}
}  // namespace

std::array<uint32_t, 32> Physics::_matrix = AllCollide();
uint32_t Physics::_matrixVersion = 1;

int Physics::OverlapSphere(Vector3 center, float radius, int layerMask, std::span<Collider*> buffer) {
  World* world = World::CurrentOrNull();
  PhysicsWorld* physics = world ? world->FindModule<PhysicsWorld>() : nullptr;
  return physics ? physics->OverlapSphere(center, radius, layerMask, buffer) : 0;
}

int Physics::OverlapSphereAll(Vector3 center, float radius, int layerMask, std::vector<Collider*>& results) {
  results.clear();
  World* world = World::CurrentOrNull();
  PhysicsWorld* physics = world ? world->FindModule<PhysicsWorld>() : nullptr;
  return physics ? physics->OverlapSphereAll(center, radius, layerMask, results) : 0;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Masking keeps the layers in 0 to 31, so 33 means layer 1. Both rows are written, so
  // LayersCollide answers the same in either order.
  uint32_t a = static_cast<uint32_t>(layerA & 31), b = static_cast<uint32_t>(layerB & 31);
  if (ignore) {
    _matrix[a] &= ~(1u << b);
    _matrix[b] &= ~(1u << a);
  } else {
    _matrix[a] |= 1u << b;
    _matrix[b] |= 1u << a;
  }
  ++_matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return !LayersCollide(layerA, layerB);
}

void Physics::SetLayerCollisionMask(int layer, uint32_t mask) {
  // Going pair by pair also updates the other layers' rows. The version rises 32 times, which does
  // no harm because it is compared only for difference.
  for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, ((mask >> other) & 1u) == 0);
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
  return _matrix[static_cast<size_t>(layer & 31)];
}

void Physics::SetLayerCollisionMatrix(const std::array<uint32_t, 32>& rows) {
  // Rows are applied in order, so a pair the rows disagree on takes the later row's bit.
  for (int layer = 0; layer < 32; ++layer) SetLayerCollisionMask(layer, rows[static_cast<size_t>(layer)]);
}

void Physics::ResetLayerCollisionMatrix() {
  _matrix = AllCollide();
  ++_matrixVersion;
}

}  // namespace Engine
