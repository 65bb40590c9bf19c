/*
 * Keeps a Box2D world in step with the engine's colliders and rigid bodies, and turns its contacts
 * into component callbacks. Registering only queues an object; BuildPending creates bodies, then
 * fixtures, at the next step or query, while removal acts at once. A fixed step copies transforms
 * in, simulates, copies dynamic poses back, compares trigger pairs with the last step's and
 * delivers events at the end. Contacts that end only because something is rebuilt are remembered
 * in _suspended while _restructuring is set, so that touching again is not reported as a new
 * enter.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/CallHook.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefetch.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

namespace {

constexpr float kTwoPi = 6.28318531f;
// Smallest half extent of a shape; Box2D cannot take empty ones.
constexpr float kMinExtent = 0.001f;
// Movement of a child fixture relative to its body below this is rounding, not motion.
constexpr float kRelativeTolerance = 1e-4f;

// Yaw in radians: positive turns forward (+z) toward right (+x).
float YawRadians(Quaternion q) {
  Vector3 f = q * Vector3::forward();
  // The forward axis projected on the ground gives the yaw unless it is nearly vertical; a squared
  // length of 1e-8 is a projection of 0.0001. Facing right, f is (1, 0, 0) and atan2(1, 0) is a
  // quarter turn.
  if (f.x * f.x + f.z * f.z > 1e-8f) return std::atan2(f.x, f.z);
  Vector3 r = q * Vector3::right();  // looking straight up or down: the right axis still has the yaw
  // A yaw of a takes the right axis to (cos a, 0, -sin a), so negating z gives a back.
  return std::atan2(-r.z, r.x);
}
// Box2D turns counter-clockwise in (x, y) = our (x, z): the opposite of yaw.
float BodyAngle(Quaternion q) {
  return -YawRadians(q);
}
b2Vec2 Ground(Vector3 v) {
  return {v.x, v.z};
}
float WrapPi(float a) {
  // Gives the equivalent angle within half a turn, so going from 3.1 to -3.1 is a turn of about
  // 0.083 and not of -6.2.
  return std::remainder(a, kTwoPi);
}

bool Same(Vector3 a, Vector3 b) {
  // Exact, with no tolerance: the synced poses compared here were themselves read from the
  // transform, so even a tiny difference counts as a move.
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The per-step walks read a few fields of each body's or collider's scattered objects: each
// object is asked for a few places ahead, and what it points to once it has arrived.
constexpr size_t kAhead = 8;

Collider* ColliderOf(b2Fixture* f) {
  // CreateFixture stores the collider's address in the user data, so this holds for fixtures made
  // there and does not depend on the collider's own _fixture pointer still being set.
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Exact test of two shapes, the skin of polygons included; touching counts.
bool ShapesTouch(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb,
                 float slack) {
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.transformA = xa;
  input.transformB = xb;
  // The distance is measured between the cores, and the radii are added in the comparison below.
  // Two circles of radius 1 with centres 2 apart give 2 <= 2 without slack, so they touch.
  input.useRadii = false;
  b2SimplexCache cache;
  // b2Distance reads the count to see whether there is an earlier result to resume from, so it
  // must be zero for a fresh test.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance <= input.proxyA.m_radius + input.proxyB.m_radius + slack;
}

// Kinematic bodies reach their target by velocity over the step, so they push what they meet.
void Drive(b2Body& body, b2Vec2 target, float angle, float dt) {
  // A move beyond either teleport limit is set directly and the velocity cleared, so a jump across
  // the map does not sweep aside what lies between.
  b2Vec2 d = target - body.GetPosition();
  float da = WrapPi(angle - body.GetAngle());
  if (d.LengthSquared() > PhysicsWorld::kTeleportDistance * PhysicsWorld::kTeleportDistance ||
      std::fabs(da) > PhysicsWorld::kTeleportAngle) {
    body.SetTransform(target, angle);
    body.SetLinearVelocity(b2Vec2(0, 0));
    body.SetAngularVelocity(0);
    return;
  }
  // This velocity covers the remaining way in one step: 0.1 units with a dt of 0.02 gives 5 units
  // per second. dt must not be zero.
  body.SetLinearVelocity((1.0f / dt) * d);
  body.SetAngularVelocity(da / dt);
}

Rigidbody* FindLiveRigidbody(Collider& c);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries

class PhysicsWorld::TriggerQuery final : public b2QueryCallback {
 public:
  TriggerQuery(PhysicsWorld& physics, Collider& trigger) : _physics(physics), _trigger(trigger) {}
  // Returning true keeps the query going. Fixtures reported here only have overlapping boxes, so a
  // pair is recorded after the body and layer rules and the exact shape test have passed.
  bool ReportFixture(b2Fixture* fixture) override {
    Collider* other = ColliderOf(fixture);
    if (other == &_trigger || !_physics.CanInteract(_trigger, *other)) return true;
    if (!ShapesOverlap(*_trigger._fixture, *fixture, 0.0f)) return true;
    _physics._currentPairs.push_back(MakePair(_trigger, *other));
    return true;
  }

 private:
  PhysicsWorld& _physics;
  Collider& _trigger;
};

class PhysicsWorld::SphereQuery final : public b2QueryCallback {
 public:
  SphereQuery(const b2CircleShape& circle, uint32_t mask, std::vector<Collider*>& out)
      : _circle(circle), _mask(mask), _out(out) {
    // The circle's centre is already in world coordinates, so its side of the test needs a
    // transform that changes nothing; b2Transform's default constructor leaves its values unset.
    _identity.SetIdentity();
  }
  bool ReportFixture(b2Fixture* fixture) override {
    Collider* c = ColliderOf(fixture);
    // The object's present layer is used, not _builtLayer, so a query sees a layer change before
    // the next step does. A mask of -1 has all 32 bits set and lets every layer through.
    if (((_mask >> (c->gameObject().layer & 31)) & 1u) == 0) return true;
    if (!ShapesTouch(_circle, _identity, *fixture->GetShape(), fixture->GetBody()->GetTransform(), 0.0f))
      return true;
    _out.push_back(c);
    return true;
  }

 private:
  const b2CircleShape& _circle;
  uint32_t _mask;
  std::vector<Collider*>& _out;
  b2Transform _identity;
};

namespace {
Rigidbody* FindLiveRigidbody(Collider& c) {
  // Climbs from the collider's own object, so the nearest live one wins and disabled ones are
  // passed over. Null means the collider needs a body of its own.
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifetime

PhysicsWorld::PhysicsWorld(World& world) : _world(world) {
  _colliders.reserve(256);
  _bodies.reserve(256);
  _collisionEnters.reserve(256);
  _triggerPairs.reserve(64);
  _currentPairs.reserve(64);
  CreateBox2DWorld();
}

PhysicsWorld::~PhysicsWorld() {
  // The world frees its objects before its modules; this only guards against strays.
  for (Collider* c : _colliders) {
    // With _physics null and _registered false, the destructor of a collider that outlives this
    // world will not call back into it.
    c->_fixture = nullptr;
    c->_body = c->_ownBody = nullptr;
    c->_physics = nullptr;
    c->_registered = false;
  }
  for (Rigidbody* rb : _bodies) {
    rb->_body = nullptr;
    rb->_physics = nullptr;
    rb->_registered = false;
  }
}

void PhysicsWorld::CreateBox2DWorld() {
  // No gravity, because the simulated plane is the ground seen from above: Box2D's y is the
  // engine's z, and heights are not simulated.
  _b2 = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
  _b2->SetAllowSleeping(false);
  _b2->SetContactListener(this);
  _b2->SetContactFilter(this);
  // A new world holds no contacts filtered by an older matrix, so it starts at the present version
  // and needs no refilter.
  _matrixVersion = Physics::matrixVersion();
}

void PhysicsWorld::OnSceneTeardown() {
  // What survives the scene moves to a new world. Its touching pairs stay touching, so they
  // must not enter again when their contacts are re-created there.
  for (b2Contact* contact = _b2->GetContactList(); contact; contact = contact->GetNext())
    if (contact->IsTouching() && !contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor())
      Suspend(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB()));
  // Pointers into the old world are cleared and their owners queued for building. The bodies are
  // not destroyed one by one: they go with the old b2World when CreateBox2DWorld replaces it,
  // which is why the contacts had to be read first.
  for (Collider* c : _colliders) {
    c->_fixture = nullptr;
    c->_body = c->_ownBody = nullptr;
    c->_attached = nullptr;
    c->_triggerIndex = -1;
    MarkDirty(*c);
  }
  _triggers.clear();
  for (Rigidbody* rb : _bodies) {
    rb->_body = nullptr;
    rb->_colliders.clear();
    MarkDirty(*rb);
  }
  CreateBox2DWorld();
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider& c) {
  // A second call changes nothing. The index remembers the slot in the list so that removal needs
  // no search, and no body is made until BuildPending, which takes the pose the transform has
  // then.
  if (c._registered) return;
  c._physics = this;
  c._registered = true;
  c._index = static_cast<int32_t>(_colliders.size());
  _colliders.push_back(&c);
  MarkDirty(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c._registered) return;
  // Unless _restructuring is set, EndContact ignores the contacts ended here, so they are not
  // suspended. Pairs suspended earlier are erased further down.
  DestroyFixture(c);
  DetachFromRigidbody(c);
  // The last collider fills the gap, so removal is quick but changes the list's order: taking A
  // out of A, B, C leaves C, B. If c is itself the last, it is written to its own slot and popped,
  // so its index is reset only afterwards.
  Collider* last = _colliders.back();
  _colliders[static_cast<size_t>(c._index)] = last;
  last->_index = c._index;
  _colliders.pop_back();
  c._index = -1;
  if (c._dirty) {
    // The queue holds raw pointers; an entry left behind would be built after the collider was
    // taken out.
    std::erase(_dirtyColliders, &c);
    c._dirty = false;
  }
  // Gone without an exit; if it comes back, it enters anew.
  auto involves = [&c](const Pair& p) { return p.a == &c || p.b == &c; };
  // Erasing this way keeps the remaining pairs in order, which the merge in FindTriggerPairs
  // depends on.
  std::erase_if(_triggerPairs, involves);
  std::erase_if(_suspended, involves);
  // _moved and _movesRelative stay: a pooled collider that was moved by code will be again.
  c._registered = false;
  c._attached = nullptr;
}

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
  if (rb._registered) return;
  rb._physics = this;
  rb._registered = true;
  rb._index = static_cast<int32_t>(_bodies.size());
  _bodies.push_back(&rb);
  MarkDirty(rb);
  // Colliders below it now belong to it, instead of to their own bodies or an ancestor's.
  _scratchColliders.clear();
  rb.gameObject().GetComponentsInChildren<Collider>(_scratchColliders);
  // Colliders not registered yet are queued by AddCollider when they are enabled. One that sits
  // below a nearer rigid body is rebuilt with that same owner, since BuildCollider searches again.
  for (Collider* c : _scratchColliders)
    if (c->_registered) MarkDirty(*c);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
  if (!rb._registered) return;
  // The list holds both colliders with a fixture on this body and those with a body of their own,
  // which keep it until they are rebuilt. It is cleared as a whole after the loop, because
  // DetachFromRigidbody would erase from the vector being walked.
  for (Collider* c : rb._colliders) {
    if (!c->_ownBody) {  // its fixture dies with the body
      c->_fixture = nullptr;
      c->_body = nullptr;
      if (c->_triggerIndex >= 0) {
        Collider* last = _triggers.back();
        _triggers[static_cast<size_t>(c->_triggerIndex)] = last;
        last->_triggerIndex = c->_triggerIndex;
        _triggers.pop_back();
        c->_triggerIndex = -1;
      }
    }
    c->_attached = nullptr;
    if (c->_registered) MarkDirty(*c);
  }
  rb._colliders.clear();
  if (rb._body) {
    _restructuring = true;  // colliders that stay find a new body at the next step
    // Destroying the body ends its contacts, and EndContact suspends the touching pairs. That
    // still works with the colliders' _fixture pointers already cleared, because it finds them
    // through the fixtures' user data.
    _b2->DestroyBody(rb._body);
    _restructuring = false;
    rb._body = nullptr;
  }
  Rigidbody* last = _bodies.back();
  _bodies[static_cast<size_t>(rb._index)] = last;
  last->_index = rb._index;
  _bodies.pop_back();
  rb._index = -1;
  if (rb._dirty) {
    std::erase(_dirtyBodies, &rb);
    rb._dirty = false;
  }
  rb._registered = false;
}

void PhysicsWorld::MarkDirty(Collider& c) {
  // The flag keeps an object from being queued twice, however many changes come in before the next
  // build.
  if (c._dirty) return;
  c._dirty = true;
  _dirtyColliders.push_back(&c);
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
  if (rb._dirty) return;
  rb._dirty = true;
  _dirtyBodies.push_back(&rb);
}

// ---------------------------------------------------------------------------------------------
// Building

void PhysicsWorld::BuildPending() {
  if (_dirtyBodies.empty() && _dirtyColliders.empty()) return;
  _restructuring = true;
  // Bodies come before colliders, so that a fixture finds its rigid body's b2Body ready. A body
  // that exists already needs only its type brought in line with _isKinematic.
  for (size_t i = 0; i < _dirtyBodies.size(); ++i) {
    Rigidbody& rb = *_dirtyBodies[i];
    rb._dirty = false;
    if (!rb._body)
      BuildBody(rb);
    else
      ApplyBodyType(rb);
  }
  _dirtyBodies.clear();
  for (size_t i = 0; i < _dirtyColliders.size(); ++i) {
    Collider& c = *_dirtyColliders[i];
    c._dirty = false;
    BuildCollider(c);
  }
  _dirtyColliders.clear();
  _restructuring = false;
}

void PhysicsWorld::BuildBody(Rigidbody& rb) {
  Transform& t = rb.transform();
  Vector3 p = t.position();
  Quaternion q = t.rotation();
  b2BodyDef def;
  def.type = rb._isKinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = Ground(p);
  def.angle = BodyAngle(q);
  def.fixedRotation = HasConstraint(rb._constraints, RigidbodyConstraints::FreezeRotationY);
  def.allowSleep = false;
  def.awake = true;
  def.linearDamping = rb._drag;
  def.angularDamping = rb._angularDrag;
  // Kinematic bodies get their velocity from Drive at each step. A dynamic one starts with the
  // stored velocity, its spin negated because Box2D turns against yaw: 2 becomes -2.
  if (!rb._isKinematic) {
    def.linearVelocity = b2Vec2(rb._velocity.x, rb._velocity.z);
    if (!def.fixedRotation) def.angularVelocity = -rb._angularVelocity.y;
  }
  rb._body = _b2->CreateBody(&def);
  // Recording the pose it was built at keeps SyncRigidbodies from taking that pose for a teleport.
  rb._syncedPosition = p;
  rb._syncedRotation = q;
}

void PhysicsWorld::ApplyBodyType(Rigidbody& rb) {
  b2BodyType wanted = rb._isKinematic ? b2_kinematicBody : b2_dynamicBody;
  if (rb._body->GetType() == wanted) return;
  rb._body->SetType(wanted);  // destroys its contacts: _restructuring keeps their pairs
  if (wanted == b2_dynamicBody) {
    // The body may still carry the velocity Drive gave it while it was kinematic, so the stored
    // one replaces it. With rotation frozen, the spin must be zero.
    rb._body->SetLinearVelocity(b2Vec2(rb._velocity.x, rb._velocity.z));
    rb._body->SetAngularVelocity(rb._body->IsFixedRotation() ? 0.0f : -rb._angularVelocity.y);
  }
  rb._syncedPosition = rb.transform().position();
  rb._syncedRotation = rb.transform().rotation();
}

void PhysicsWorld::DetachFromRigidbody(Collider& c) {
  if (!c._attached) return;
  std::erase(c._attached->_colliders, &c);
  c._attached = nullptr;
}

void PhysicsWorld::DestroyFixture(Collider& c) {
  // An own body takes its fixture with it. A rigid body's b2Body is shared with other colliders,
  // so there only the fixture goes. With nothing built, both branches are skipped.
  if (c._ownBody)
    _b2->DestroyBody(c._ownBody);
  else if (c._fixture)
    c._body->DestroyFixture(c._fixture);
  c._fixture = nullptr;
  c._body = c._ownBody = nullptr;
  // FindTriggerPairs uses _fixture of the listed triggers without a check, so a trigger has to
  // leave the list together with its fixture. The last entry moves into the gap.
  if (c._triggerIndex >= 0) {
    Collider* last = _triggers.back();
    _triggers[static_cast<size_t>(c._triggerIndex)] = last;
    last->_triggerIndex = c._triggerIndex;
    _triggers.pop_back();
    c._triggerIndex = -1;
  }
}

void PhysicsWorld::BuildCollider(Collider& c) {
  // Clearing everything first lets the same path serve first builds and rebuilds. Without the
  // detach, the push_back below would list the collider twice with its rigid body.
  DestroyFixture(c);
  DetachFromRigidbody(c);
  Rigidbody* rb = FindLiveRigidbody(c);
  if (rb && !rb->_body) BuildBody(*rb);
  Transform& t = c.transform();
  c._syncedPosition = t.position();
  c._syncedRotation = t.rotation();
  bool own = !rb || c.movedByCode || c._movesRelative;
  b2Body* body;
  if (own) {
    b2BodyDef def;
    // An own body under a rigid body must follow it, so it is kinematic. Otherwise it is static
    // until it has moved: a wall shifted once has _moved set and comes back kinematic at each
    // later rebuild.
    def.type = (rb || c.movedByCode || c._moved) ? b2_kinematicBody : b2_staticBody;
    def.position = Ground(c._syncedPosition);
    def.angle = BodyAngle(c._syncedRotation);
    def.allowSleep = false;
    def.awake = true;
    c._ownBody = _b2->CreateBody(&def);
    body = c._ownBody;
  } else {
    body = rb->_body;
  }
  // The rigid body is recorded even when the collider has its own body, so the filters still see
  // the two as parts of one object and RemoveRigidbody can reach the collider.
  c._attached = rb;
  if (rb) rb->_colliders.push_back(&c);
  c._body = body;
  CreateFixture(c, *body);
}

void PhysicsWorld::CreateFixture(Collider& c, b2Body& body) {
  Transform& t = c.transform();
  ColliderShape s = c.shape();
  // The shape is placed in the frame of the transform that owns the body: the collider's own,
  // or its rigid body's, so a fixture keeps its offset from the body as the body moves.
  const Transform& frame = c._ownBody ? t : c._attached->transform();
  b2Transform frameXf(Ground(frame.position()), b2Rot(BodyAngle(frame.rotation())));
  // b2MulT applies the inverse transform, bringing the world centre into the body's frame: with an
  // unturned body at (10, 0) and the centre at (12, 1), local is (2, 1).
  b2Vec2 local = b2MulT(frameXf, Ground(t.TransformPoint(s.center)));
  float localAngle = WrapPi(BodyAngle(t.rotation()) - frameXf.q.GetAngle());
  // SyncColliders compares these with the present offset to notice a child that moves within its
  // rigid body. Own bodies are followed through the synced pose instead.
  if (!c._ownBody) {
    c._relX = local.x;
    c._relY = local.y;
    c._relAngle = localAngle;
  }
  Vector3 scale = t.lossyScale();
  // Sizes must not be negative, so a mirrored scale of -2 counts as 2.
  float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);

  // Both shapes live on the stack and one of them is pointed to by shape. That is enough, because
  // Box2D's CreateFixture copies the shape it is given.
  b2CircleShape circle;
  b2PolygonShape polygon;
  const b2Shape* shape = &circle;
  auto makeCircle = [&](float r) {
    circle.m_p = local;
    circle.m_radius = std::max(r, kMinExtent);
    shape = &circle;
  };
  // A box with its skin inside its faces, so it collides and overlaps at its true size.
  auto makeBox = [&](float hx, float hz, float skin) {
    hx = std::max(hx, kMinExtent);
    hz = std::max(hz, kMinExtent);
    skin = std::min(skin, 0.25f * std::min(hx, hz));
    polygon.SetAsBox(hx - skin, hz - skin, local, localAngle);
    polygon.m_radius = skin;
    shape = &polygon;
  };
  switch (s.kind) {
    case ColliderShapeKind::Sphere:
      // A circle cannot be stretched along one axis, so the largest scale counts, height included:
      // radius 0.5 under a scale of (1, 3, 2) becomes 1.5.
      makeCircle(s.radius * std::max({sx, sy, sz}));
      break;
    case ColliderShapeKind::Capsule: {
      if (s.direction != 0 && s.direction != 2) {
        makeCircle(s.radius * std::max(sx, sz));
        break;
      }
      // Lying down: a bar of the capsule's length with round ends, a box whose skin is the radius.
      bool alongX = s.direction == 0;
      float r = s.radius * (alongX ? std::max(sy, sz) : std::max(sx, sy));
      // The height includes both ends, so half of it is never taken as less than the radius. At
      // unit scale, height 2 and radius 0.5 leave 0.5 between centre and end, while height 1
      // leaves nothing and gives a circle.
      float half = std::max(0.5f * s.height * (alongX ? sx : sz), r);
      if (half - r <= kMinExtent) {
        makeCircle(r);
        break;
      }
      float core = half - r + b2_linearSlop;
      if (alongX)
        makeBox(core + r, b2_linearSlop + r, r);
      else
        makeBox(b2_linearSlop + r, core + r, r);
      break;
    }
    case ColliderShapeKind::Box:
      makeBox(0.5f * s.size.x * sx, 0.5f * s.size.z * sz, b2_polygonRadius);
      break;
  }

  b2FixtureDef fd;
  fd.shape = shape;
  fd.density = c.density;
  if (shape == &polygon) {
    // Box2D weighs a polygon by its core alone; the mass is the whole rounded shape's.
    float coreArea = 0, perimeter = 0;
    // Half the cross products of successive corners add up to the area. Corners run
    // counter-clockwise, so the sum is positive even when the body's origin lies outside the
    // polygon.
    for (int i = 0; i < polygon.m_count; ++i) {
      b2Vec2 p0 = polygon.m_vertices[i], p1 = polygon.m_vertices[(i + 1) % polygon.m_count];
      coreArea += 0.5f * b2Cross(p0, p1);
      perimeter += b2Distance(p0, p1);
    }
    float r = polygon.m_radius;
    // The whole area is the core, a strip of width r along its edges and corner pieces that make
    // up one full circle. A 2 by 1 core with r 0.1 gives 2 + 0.6 + 0.031 = 2.631, so the density
    // rises by a factor of about 1.316.
    if (coreArea > 0) fd.density *= (coreArea + perimeter * r + b2_pi * r * r) / coreArea;
  }
  fd.friction = c.friction;
  fd.restitution = c.bounciness;
  fd.isSensor = c.isTrigger;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c._fixture = body.CreateFixture(&fd);
  // SyncColliders compares these records with the live fields at each step; leaving one out of
  // date would cause a rebuild or refilter every time.
  c._builtShape = s;
  c._builtMaterial = {c.density, c.friction, c.bounciness, c.isTrigger};
  c._builtLayer = c.gameObject().layer;
  if (c.isTrigger) {
    c._triggerIndex = static_cast<int32_t>(_triggers.size());
    _triggers.push_back(&c);
  }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::OnFixedStep(float dt) {
  if (Physics::matrixVersion() != _matrixVersion) {
    _matrixVersion = Physics::matrixVersion();
    // Refilter makes Box2D ask ShouldCollide again about contacts that exist already, which it
    // would otherwise keep under the old layer rules.
    for (Collider* c : _colliders)
      if (c->_fixture) c->_fixture->Refilter();
  }
  // The order matters. Building gives the sync passes bodies to work on, and pruning must precede
  // Step, whose BeginContact consumes suspended pairs. WriteBack restores frozen axes before
  // triggers are tested, and callbacks come last because they may change the lists the earlier
  // passes walk.
  BuildPending();
  SyncRigidbodies(dt);
  SyncColliders(dt);
  PruneSuspended();
  _b2->Step(dt, Physics::kVelocityIterations, Physics::kPositionIterations);
  WriteBack();
  FindTriggerPairs();
  Deliver();
}

void PhysicsWorld::PrefetchBodies(size_t i) const {
  // Works in two stages: the rigid body 16 places ahead is requested now, and by the time it is 8
  // ahead its fields can be read to request its b2Body and transform. This affects speed, not
  // results.
  if (i + 2 * kAhead < _bodies.size()) PrefetchLines(_bodies[i + 2 * kAhead], 3);
  if (i + kAhead < _bodies.size()) {
    const Rigidbody& next = *_bodies[i + kAhead];
    PrefetchLines(next._body, 3);
    PrefetchLines(&next.transform(), 2);
  }
}

void PhysicsWorld::SyncRigidbodies(float dt) {
  for (size_t i = 0; i < _bodies.size(); ++i) {
    PrefetchBodies(i);
    Rigidbody* rb = _bodies[i];
    b2Body* body = rb->_body;
    if (!body) continue;
    Transform& t = rb->transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    if (body->GetType() == b2_kinematicBody) {
      Drive(*body, Ground(p), BodyAngle(q), dt);
      rb->_syncedPosition = p;
      rb->_syncedRotation = q;
      continue;
    }
    if (!Same(p, rb->_syncedPosition) || !Same(q, rb->_syncedRotation)) {
      body->SetTransform(Ground(p), BodyAngle(q));  // written by code: a teleport
      rb->_syncedPosition = p;
      rb->_syncedRotation = q;
    }
    // Taken after a possible teleport, so that WriteBack sees only the turn made by the simulation
    // itself.
    rb->_stepAngle = body->GetAngle();
    RigidbodyConstraints c = rb->_constraints;
    if (HasConstraint(c, RigidbodyConstraints::FreezePositionX) ||
        HasConstraint(c, RigidbodyConstraints::FreezePositionZ)) {
      // Clearing the velocity stops drift along a frozen axis, but contacts can still push the
      // body during the step. The starting position is therefore kept for WriteBack to restore.
      // Here v.y is the engine's z.
      b2Vec2 v = body->GetLinearVelocity();
      if (HasConstraint(c, RigidbodyConstraints::FreezePositionX)) v.x = 0;
      if (HasConstraint(c, RigidbodyConstraints::FreezePositionZ)) v.y = 0;
      body->SetLinearVelocity(v);
      rb->_stepX = body->GetPosition().x;
      rb->_stepZ = body->GetPosition().y;
    }
  }
}

void PhysicsWorld::SyncColliders(float dt) {
  for (size_t i = 0; i < _colliders.size(); ++i) {
    if (i + 2 * kAhead < _colliders.size()) PrefetchLines(_colliders[i + 2 * kAhead], 4);
    if (i + kAhead < _colliders.size()) PrefetchLines(&_colliders[i + kAhead]->gameObject(), 2);
    Collider& c = *_colliders[i];
    // A change as small as the friction rebuilds the whole fixture. The flag turns the contacts
    // this ends into suspended pairs, so resizing a collider while it touches something reports no
    // new enter. The rebuilt body has the present pose, so nothing is left to sync.
    if (!(c.shape() == c._builtShape) ||
        !(Collider::Material{c.density, c.friction, c.bounciness, c.isTrigger} == c._builtMaterial)) {
      _restructuring = true;
      BuildCollider(c);
      _restructuring = false;
      continue;
    }
    if (!c._fixture) continue;
    int layer = c.gameObject().layer;
    if (layer != c._builtLayer) {
      c._builtLayer = layer;
      c._fixture->Refilter();
    }
    Transform& t = c.transform();
    if (c._ownBody) {
      if (t.parent() && FindLiveRigidbody(c) != c._attached) {  // moved under another body
        _restructuring = true;
        BuildCollider(c);
        _restructuring = false;
        continue;
      }
      Vector3 p = t.position();
      Quaternion q = t.rotation();
      bool moved = !Same(p, c._syncedPosition) || !Same(q, c._syncedRotation);
      if (moved) {
        c._syncedPosition = p;
        c._syncedRotation = q;
      }
      // A static body that has not moved needs nothing more. On its first move the type changes in
      // place, the fixture is kept, and Drive takes it to the new pose in this same step.
      if (c._ownBody->GetType() == b2_staticBody) {
        if (!moved) continue;
        c._moved = true;  // moved by code after all: kinematic from now on
        _restructuring = true;
        c._ownBody->SetType(b2_kinematicBody);
        _restructuring = false;
      }
      // Also called when nothing has moved: the way left to go is then zero, which stops the
      // velocity of the last step. Skipping it would let the body slide on.
      Drive(*c._ownBody, Ground(p), BodyAngle(q), dt);
    } else if (&c._attached->gameObject() != &c.gameObject()) {
      // A child fixture: has it moved relative to its rigid body, or to another parent?
      const Transform& frame = c._attached->transform();
      // The same calculation as in CreateFixture, so a child that merely rides along gets the
      // recorded offset again, up to rounding that kRelativeTolerance absorbs.
      b2Transform frameXf(Ground(frame.position()), b2Rot(BodyAngle(frame.rotation())));
      b2Vec2 local = b2MulT(frameXf, Ground(t.TransformPoint(c._builtShape.center)));
      float angle = WrapPi(BodyAngle(t.rotation()) - frameXf.q.GetAngle());
      bool movedRelative = std::fabs(local.x - c._relX) > kRelativeTolerance ||
                           std::fabs(local.y - c._relY) > kRelativeTolerance ||
                           std::fabs(WrapPi(angle - c._relAngle)) > kRelativeTolerance;
      if (movedRelative || FindLiveRigidbody(c) != c._attached) {
        // A new owner without relative movement leaves this false, so the collider becomes a
        // fixture of that owner's body and not a kinematic body of its own.
        c._movesRelative = movedRelative;
        _restructuring = true;
        BuildCollider(c);
        _restructuring = false;
      }
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (size_t i = 0; i < _bodies.size(); ++i) {
    PrefetchBodies(i);
    Rigidbody* rb = _bodies[i];
    b2Body* body = rb->_body;
    if (!body || body->GetType() != b2_dynamicBody) continue;
    RigidbodyConstraints c = rb->_constraints;
    bool freezeX = HasConstraint(c, RigidbodyConstraints::FreezePositionX);
    bool freezeZ = HasConstraint(c, RigidbodyConstraints::FreezePositionZ);
    if (freezeX || freezeZ) {
      b2Vec2 bp = body->GetPosition();
      if (freezeX) bp.x = rb->_stepX;
      if (freezeZ) bp.y = rb->_stepZ;
      if (bp.x != body->GetPosition().x || bp.y != body->GetPosition().y)
        body->SetTransform(bp, body->GetAngle());
    }
    Transform& t = rb->transform();
    b2Vec2 bp = body->GetPosition();
    Vector3 p = rb->_syncedPosition;  // nothing wrote the transform since the sync
    p.x = bp.x;
    p.z = bp.y;
    t.SetPosition(p);
    // Only the turn made in this step is applied, about the up axis, which keeps the pitch and
    // roll that Box2D knows nothing of. A body turn of 0.1 becomes a yaw of about -5.73 degrees.
    float turned = body->GetAngle() - rb->_stepAngle;
    if (turned != 0.0f)
      t.SetRotation(Quaternion::Normalize(Quaternion::AngleAxis(-turned * Mathf::Rad2Deg, Vector3::up()) *
                                          rb->_syncedRotation));
    // Read back from the transform and not copied from p, since a conversion through a parent may
    // round. The exact comparison at the next sync would take such a difference for a teleport.
    rb->_syncedPosition = t.position();
    rb->_syncedRotation = t.rotation();
  }
}

void PhysicsWorld::Suspend(Collider& a, Collider& b) {
  Pair p = MakePair(a, b);
  for (const Pair& s : _suspended)
    if (s.key == p.key) return;
  _suspended.push_back(p);
}

void PhysicsWorld::PruneSuspended() {
  if (_suspended.empty()) return;
  // Once the shapes have parted, the next touch is a new one.
  std::erase_if(_suspended, [](const Pair& p) {
    // The null checks come first because ShapesOverlap needs both fixtures. The slack keeps pairs
    // that rest a hair's breadth apart from counting as parted.
    return !p.a->_fixture || !p.b->_fixture || !ShapesOverlap(*p.a->_fixture, *p.b->_fixture, b2_linearSlop);
  });
}

// ---------------------------------------------------------------------------------------------
// Contacts

PhysicsWorld::Pair PhysicsWorld::MakePair(Collider& a, Collider& b) {
  Collider* lo = &a;
  Collider* hi = &b;
  // The lower id goes first, so both orders give one key: ids 7 and 3 put 3 in the upper half and
  // 7 in the lower. The casts to uint32_t keep a negative id from spilling its sign into the other
  // half.
  if (hi->InstanceId() < lo->InstanceId()) std::swap(lo, hi);
  uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(lo->InstanceId())) << 32) |
                 static_cast<uint32_t>(hi->InstanceId());
  return {key, lo, hi};
}

bool PhysicsWorld::CanInteract(const Collider& a, const Collider& b) const {
  if (a._body == b._body) return false;
  if (a._attached && a._attached == b._attached) return false;  // parts of one rigid body
  // Triggers need no dynamic body on either side, unlike Box2D's own contacts; just two static
  // ones are left out. Both colliders must have a body when this is called.
  if (a._body->GetType() == b2_staticBody && b._body->GetType() == b2_staticBody) return false;
  return Physics::LayersCollide(a.gameObject().layer, b.gameObject().layer);
}

bool PhysicsWorld::ShapesOverlap(const b2Fixture& a, const b2Fixture& b, float slack) {
  return ShapesTouch(*a.GetShape(), a.GetBody()->GetTransform(), *b.GetShape(), b.GetBody()->GetTransform(),
                     slack);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  if (fa->IsSensor() || fb->IsSensor()) return false;  // triggers are found by FindTriggerPairs
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  // Box2D itself skips fixtures on the same body. This covers a child with its own kinematic body,
  // which would otherwise push against the rigid body it belongs to.
  if (a->_attached && a->_attached == b->_attached) return false;
  return Physics::LayersCollide(a->gameObject().layer, b->gameObject().layer);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (fa->IsSensor() || fb->IsSensor()) return;
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  Pair pair = MakePair(*a, *b);
  for (size_t i = 0; i < _suspended.size(); ++i)
    if (_suspended[i].key == pair.key) {  // a contact we re-created: it never stopped touching
      _suspended.erase(_suspended.begin() + static_cast<ptrdiff_t>(i));
      return;
    }
  ContactEvent e;
  e.a = a;
  e.b = b;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  e.normal = wm.normal;
  // The contact's data is copied because the event is delivered after the step, when the contact
  // may have changed or gone. A circle gives one point, two flat sides up to two.
  e.count = std::min(contact->GetManifold()->pointCount, Collision::kMaxContacts);
  for (int i = 0; i < e.count; ++i) {
    e.points[i] = wm.points[i];
    e.separations[i] = wm.separations[i];
  }
  auto velocity = [](const Collider& c) {
    b2Vec2 v = c._body->GetLinearVelocity();
    float y = (c._attached && c._attached->_body == c._body) ? c._attached->_velocity.y : 0.0f;
    return Vector3(v.x, y, v.y);
  };
  // Read now because the solver will have changed the velocities by the time the event is
  // delivered.
  e.velocityA = velocity(*a);
  e.velocityB = velocity(*b);
  _collisionEnters.push_back(e);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  if (!_restructuring) return;  // parted in the step: collisions report no exit
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (fa->IsSensor() || fb->IsSensor()) return;
  Suspend(*ColliderOf(fa), *ColliderOf(fb));
}

void PhysicsWorld::FindTriggerPairs() {
  _currentPairs.clear();
  for (size_t i = 0; i < _triggers.size(); ++i) {
    Collider& trigger = *_triggers[i];
    b2AABB box;
    trigger._fixture->GetShape()->ComputeAABB(&box, trigger._body->GetTransform(), 0);
    TriggerQuery query(*this, trigger);
    _b2->QueryAABB(&query, box);
  }
  // Two triggers find each other twice.
  std::sort(_currentPairs.begin(), _currentPairs.end());
  _currentPairs.erase(std::unique(_currentPairs.begin(), _currentPairs.end(),
                                  [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                      _currentPairs.end());
  _triggerEnters.clear();
  _triggerExits.clear();
  size_t i = 0, j = 0;
  // Walks both sorted lists together. A key only in the old list is an exit, one only in the new
  // list an enter, and one in both stays silent. Old keys 3, 5 and new keys 5, 8 give an exit for
  // 3 and an enter for 8.
  while (i < _triggerPairs.size() || j < _currentPairs.size()) {
    if (j == _currentPairs.size() ||
        (i < _triggerPairs.size() && _triggerPairs[i].key < _currentPairs[j].key)) {
      _triggerExits.push_back(_triggerPairs[i++]);
    } else if (i == _triggerPairs.size() || _currentPairs[j].key < _triggerPairs[i].key) {
      _triggerEnters.push_back(_currentPairs[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  _triggerPairs.swap(_currentPairs);
}

namespace {
// The receiving side is still there: its collider still simulated, its object active and alive.
bool Receives(const GameObject& go) {
  return !go.isDestroyed() && go.activeInHierarchy();
}
}  // namespace

void PhysicsWorld::Deliver() {
  // Index loops: callbacks may take colliders out (which edits the pair lists, not these).
  auto trigger = [](Collider& self, Collider& other, bool enter) {
    GameObject& go = self.gameObject();
    const auto& components = go.components();
    for (size_t k = 0; k < components.size(); ++k) {
      // Checked again before each component, because the previous callback may have disabled this
      // collider or deactivated its object. The size is reread for the same reason: a callback may
      // add components.
      if (!self._registered || !Receives(go)) return;
      Component* c = components[k].get();
      if (c->_destroyed || !c->_awoken) continue;
      CallHook("Physics", "unknown exception in a trigger callback", [&] {
        if (enter)
          c->OnTriggerEnter(other);
        else
          c->OnTriggerExit(other);
      });
    }
  };
  // Trigger enters go out before exits, and both before collisions. Within a pair, the collider
  // with the lower instance id is told first.
  for (size_t i = 0; i < _triggerEnters.size(); ++i) {
    Pair p = _triggerEnters[i];
    trigger(*p.a, *p.b, true);
    trigger(*p.b, *p.a, true);
  }
  for (size_t i = 0; i < _triggerExits.size(); ++i) {
    Pair p = _triggerExits[i];
    trigger(*p.a, *p.b, false);
    trigger(*p.b, *p.a, false);
  }
  _triggerEnters.clear();
  _triggerExits.clear();
  for (size_t i = 0; i < _collisionEnters.size(); ++i) {
    ContactEvent e = _collisionEnters[i];
    DeliverCollision(e, true);
    DeliverCollision(e, false);
  }
  _collisionEnters.clear();
}

void PhysicsWorld::DeliverCollision(const ContactEvent& e, bool toA) {
  Collider& self = toA ? *e.a : *e.b;
  Collider& other = toA ? *e.b : *e.a;
  if (!self._registered) return;
  Collision col;
  col.collider = &other;
  col.rigidbody = other._attached;
  col.gameObject = &other.gameObject();
  col.transform = other._attached ? &other._attached->transform() : &other.transform();
  col.relativeVelocity = toA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  col.contactCount = e.count;
  // Box2D's normal points from A to B, while a receiver expects it to point from the other
  // collider toward itself. With A to the left of B it is (1, 0), so A gets (-1, 0, 0) and B gets
  // (1, 0, 0).
  Vector3 normal = toA ? Vector3(-e.normal.x, 0, -e.normal.y) : Vector3(e.normal.x, 0, e.normal.y);
  // The simulation has no heights, so the contact is placed midway between the two centres: 1 and
  // 3 give 2.
  float height = 0.5f * (self.worldCenter().y + other.worldCenter().y);
  for (int i = 0; i < e.count; ++i)
    col.contacts[i] = {Vector3(e.points[i].x, height, e.points[i].y), normal, &self, &other,
                       e.separations[i]};

  auto deliver = [&](GameObject& go, auto stillThere) {
    const auto& components = go.components();
    for (size_t k = 0; k < components.size(); ++k) {
      if (!stillThere() || !Receives(go)) return;
      Component* c = components[k].get();
      if (c->_destroyed || !c->_awoken) continue;
      CallHook("Physics", "unknown exception in a collision callback", [&] { c->OnCollisionEnter(col); });
    }
  };
  deliver(self.gameObject(), [&self] { return self._registered; });
  // Read after the first delivery, whose callbacks may have removed the collider and cleared its
  // owner. The test below keeps components from being told twice when both sit on one object.
  Rigidbody* rb = self._attached;
  if (rb && &rb->gameObject() != &self.gameObject() && self._registered)
    deliver(rb->gameObject(), [rb] { return rb->_registered; });
}

// ---------------------------------------------------------------------------------------------
// Queries

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, std::span<Collider*> buffer) {
  std::vector<Collider*>& found = _queryResults;
  OverlapSphereAll(center, radius, layerMask, found);
  // The full result is sorted before it is cut, so a buffer of 3 with 5 hits receives the three
  // lowest instance ids.
  size_t n = std::min(found.size(), buffer.size());
  std::copy_n(found.begin(), n, buffer.begin());
  return static_cast<int>(n);
}

int PhysicsWorld::OverlapSphereAll(Vector3 center, float radius, int layerMask,
                                   std::vector<Collider*>& results) {
  // Gives colliders enabled since the last step their fixtures, so that they can be found. Bodies
  // that exist already are not moved to their transforms here.
  BuildPending();
  results.clear();
  // A negative radius would turn the query box inside out, so it becomes 0, which asks for shapes
  // touching the point itself.
  radius = std::max(radius, 0.0f);
  b2CircleShape circle;
  circle.m_p = Ground(center);
  circle.m_radius = radius;
  b2AABB box;
  box.lowerBound = circle.m_p - b2Vec2(radius, radius);
  box.upperBound = circle.m_p + b2Vec2(radius, radius);
  SphereQuery query(circle, static_cast<uint32_t>(layerMask), results);
  _b2->QueryAABB(&query, box);
  // Box2D reports fixtures in the order of its internal tree; sorting makes the result independent
  // of that.
  std::sort(results.begin(), results.end(),
            [](const Collider* x, const Collider* y) { return x->InstanceId() < y->InstanceId(); });
  if (queryObserver) queryObserver(OverlapQuery{center, radius, layerMask, static_cast<int>(results.size())});
  return static_cast<int>(results.size());
}

}  // namespace Engine
