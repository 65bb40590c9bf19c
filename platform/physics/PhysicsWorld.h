#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collision.h"

namespace Engine {

class Collider;
class Rigidbody;

// The simulation of one world: a Box2D world whose (x, y) are the engine's (x, z), rebuilt for
// every scene. Game code reaches it through Rigidbody, the colliders and Physics.
//
// Each fixed step: bring new and changed colliders and bodies in, drive kinematic bodies to
// their transforms and teleport dynamic ones whose transform was written, step Box2D, write
// dynamic bodies back, find the trigger pairs, then deliver the step's contacts.
//
// Triggers are found here, not by Box2D (which makes no contact unless one side is dynamic):
// each step every trigger's neighbours in the broad phase are tested exactly, and the pairs
// are compared with the previous step's. A pair of two static bodies never counts. Collision
// enters come from Box2D's contact listener; contacts that this class itself destroys while
// their shapes still touch (a kinematic switch, a rebuilt shape, a new scene) are remembered
// until the shapes part, so their re-created contacts never enter twice.
//
// Contacts reach the components of the colliders' objects (collision enters also the objects
// of their rigid bodies), enabled or not, as the engine does; a receiver deactivated or
// destroyed by an earlier callback of the same step gets nothing more.
// An overlap query as it was asked and answered.
struct OverlapQuery {
  Vector3 center;
  float radius = 0;
  int layerMask = 0;
  int hits = 0;  // every collider found, before a caller's buffer cut them short
};

class PhysicsWorld final : public WorldModule, private b2ContactListener, private b2ContactFilter {
 public:
  // Told of every overlap query once it is answered (a debug view draws them); empty: nobody.
  std::function<void(const OverlapQuery&)> queryObserver;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void OnFixedStep(float dt) override;
  void OnSceneTeardown() override;

  // Brings colliders and bodies enabled since the last step into the simulation.
  void BuildPending();

  int OverlapSphere(Vector3 center, float radius, int layerMask, std::span<Collider*> buffer);
  int OverlapSphereAll(Vector3 center, float radius, int layerMask, std::vector<Collider*>& results);

  b2World& box2d() { return *_b2; }
  size_t colliderCount() const { return _colliders.size(); }

  // Kinematic bodies reach their transform by velocity over the step, so that they push what
  // they meet; a jump longer than this (in units, or radians for a turn) is a teleport.
  static constexpr float kTeleportDistance = 2.0f;
  static constexpr float kTeleportAngle = 1.5707964f;

 private:
  friend class Collider;
  friend class Rigidbody;

  struct ContactEvent {
    Collider* a;
    Collider* b;
    b2Vec2 normal;  // from a toward b
    b2Vec2 points[Collision::kMaxContacts];
    float separations[Collision::kMaxContacts];
    int count;
    Vector3 velocityA, velocityB;
  };
  struct Pair {
    uint64_t key;
    Collider* a;  // the lower instance id
    Collider* b;
    bool operator<(const Pair& o) const { return key < o.key; }
  };

  class TriggerQuery;
  class SphereQuery;

  void CreateBox2DWorld();
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddRigidbody(Rigidbody& rb);
  void RemoveRigidbody(Rigidbody& rb);
  void MarkDirty(Collider& c);
  void MarkDirty(Rigidbody& rb);

  void BuildBody(Rigidbody& rb);
  void ApplyBodyType(Rigidbody& rb);
  void BuildCollider(Collider& c);
  void DestroyFixture(Collider& c);
  void CreateFixture(Collider& c, b2Body& body);
  void DetachFromRigidbody(Collider& c);

  void PrefetchBodies(size_t i) const;
  void SyncRigidbodies(float dt);
  void SyncColliders(float dt);
  void WriteBack();
  void PruneSuspended();
  void FindTriggerPairs();
  void Deliver();
  void DeliverCollision(const ContactEvent& e, bool toA);
  void Suspend(Collider& a, Collider& b);

  static Pair MakePair(Collider& a, Collider& b);
  bool CanInteract(const Collider& a, const Collider& b) const;
  static bool ShapesOverlap(const b2Fixture& a, const b2Fixture& b, float slack);

  // Box2D callbacks
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  World& _world;
  std::unique_ptr<b2World> _b2;
  std::vector<Collider*> _colliders;
  std::vector<Collider*> _triggers;
  std::vector<Rigidbody*> _bodies;
  std::vector<Collider*> _dirtyColliders;
  std::vector<Rigidbody*> _dirtyBodies;
  std::vector<Collider*> _scratchColliders;
  std::vector<Collider*> _queryResults;

  std::vector<ContactEvent> _collisionEnters;
  std::vector<Pair> _triggerPairs;  // sorted; as of the last step
  std::vector<Pair> _currentPairs;
  std::vector<Pair> _triggerEnters;
  std::vector<Pair> _triggerExits;
  std::vector<Pair> _suspended;  // touching pairs whose contact this class destroyed

  uint32_t _matrixVersion = 0;
  bool _restructuring = false;  // contacts ended now were destroyed by us, not by parting
};

}  // namespace Engine
