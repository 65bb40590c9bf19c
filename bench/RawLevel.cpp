#include "bench/RawLevel.h"

#include <map>
#include <stdexcept>

#include "bench/LevelFrame.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

const Engine::Collider& ColliderOf(b2Fixture& f) {
  return *reinterpret_cast<const Engine::Collider*>(f.GetUserData().pointer);
}

// The engine filters contacts by the layer matrix and keeps parts of one rigid body apart; here
// that is Box2D's own filter: a category bit per layer, and a group per rigid body.
b2Filter FilterOf(const Engine::Collider& c, std::map<const Engine::Rigidbody*, int16_t>& groups) {
  int layer = c.gameObject().layer;
  if (layer >= 16) throw std::runtime_error("a layer beyond Box2D's 16 categories");
  b2Filter filter;
  filter.categoryBits = static_cast<uint16_t>(1u << layer);
  filter.maskBits = static_cast<uint16_t>(Engine::Physics::GetLayerCollisionMask(layer) & 0xFFFFu);
  if (const Engine::Rigidbody* rb = c.attachedRigidbody())
    filter.groupIndex =
        groups.emplace(rb, static_cast<int16_t>(-1 - static_cast<int>(groups.size()))).first->second;
  return filter;
}

b2Fixture* SolidOf(b2Body& body) {
  b2Fixture* f = body.GetFixtureList();
  while (f && f->IsSensor()) f = f->GetNext();
  return f;
}

b2BodyDef DefOf(const b2Body& body) {
  b2BodyDef def;
  def.type = body.GetType();
  def.position = body.GetPosition();
  def.angle = body.GetAngle();
  def.linearVelocity = body.GetLinearVelocity();
  def.angularVelocity = body.GetAngularVelocity();
  def.linearDamping = body.GetLinearDamping();
  def.angularDamping = body.GetAngularDamping();
  def.fixedRotation = body.IsFixedRotation();
  def.bullet = body.IsBullet();
  def.allowSleep = false;
  return def;
}

b2FixtureDef FixtureDefOf(b2Fixture& f, std::map<const Engine::Rigidbody*, int16_t>& groups) {
  b2FixtureDef fd;
  fd.shape = f.GetShape();  // copied by CreateFixture
  fd.density = f.GetDensity();
  fd.friction = f.GetFriction();
  fd.restitution = f.GetRestitution();
  fd.isSensor = f.IsSensor();
  fd.filter = FilterOf(ColliderOf(f), groups);
  return fd;
}

}  // namespace

RawLevel::RawLevel(LevelFrame& scene) : _world(b2Vec2(0, 0)) {
  _world.SetAllowSleeping(false);
  b2World& source = scene.box2d();
  std::map<const Engine::Rigidbody*, int16_t> groups;
  std::map<const Engine::Rigidbody*, b2Body*> bodyOf;  // the raw body of each rigid body
  b2Body* enemy = nullptr;
  std::vector<b2Body*> crowd;  // the enemies' bodies, newest first as Box2D lists them
  struct Follower {
    b2Body* body;
    const Engine::Rigidbody* around;
  };
  std::vector<Follower> followers;
  for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
    if (LevelFrame::IsEnemyBody(*b)) {
      // Only an enemy's own body is solid; one a trigger of it moves on is not a member.
      if (SolidOf(*b)) {
        if (!enemy) enemy = b;
        crowd.push_back(b);
      }
      continue;
    }
    b2BodyDef def = DefOf(*b);
    b2Body* copy = _world.CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd = FixtureDefOf(*f, groups);
      copy->CreateFixture(&fd);
    }
    if (!b->GetFixtureList()) continue;  // a rigid body without colliders
    const Engine::Collider& first = ColliderOf(*b->GetFixtureList());
    const Engine::Rigidbody* rb = first.attachedRigidbody();
    if (!rb) continue;
    if (b->GetType() == b2_kinematicBody && &rb->gameObject() != &first.gameObject()) {
      followers.push_back({copy, rb});  // a child moved by code relative to its rigid body
      continue;
    }
    bodyOf[rb] = copy;
    if (&rb->gameObject() == &scene.player().gameObject()) _player = copy;
  }
  if (!enemy || !_player) throw std::runtime_error("the level has no enemy or no player body");
  for (const Follower& f : followers) {
    auto centre = bodyOf.find(f.around);
    if (centre == bodyOf.end()) continue;
    b2Vec2 r = f.body->GetPosition() - centre->second->GetPosition();
    float rate = r.LengthSquared() > 1e-8f ? b2Cross(r, f.body->GetLinearVelocity()) / r.LengthSquared() : 0;
    _orbits.push_back({f.body, centre->second, rate});
  }

  // The crowd: the enemy's body and fixture where each enemy is now, moving as it moves, created
  // in the enemies' order.
  b2BodyDef def = DefOf(*enemy);
  b2FixtureDef fd = FixtureDefOf(*SolidOf(*enemy), groups);
  fd.filter.groupIndex = 0;
  for (auto b = crowd.rbegin(); b != crowd.rend(); ++b) {
    def.position = (*b)->GetPosition();
    def.angle = (*b)->GetAngle();
    def.linearVelocity = (*b)->GetLinearVelocity();
    def.angularVelocity = (*b)->GetAngularVelocity();
    b2Body* body = _world.CreateBody(&def);
    body->CreateFixture(&fd);
    _crowd.push_back(body);
  }
  // An enemy's velocity is its speed vector, at most maxMoveSpeed long, times maxMoveSpeed.
  const Pitfray::Enemy& kind = scene.firstEnemy();
  _speed = kind.maxMoveSpeed * kind.maxMoveSpeed;
}

void RawLevel::Step() {
  const float dt = LevelFrame::kStep;
  b2Vec2 target = _player->GetPosition();
  for (b2Body* body : _crowd) {
    b2Vec2 d = target - body->GetPosition();
    float len = d.Length();
    body->SetLinearVelocity(len > 1e-5f ? (_speed / len) * d : b2Vec2(0, 0));
  }
  _player->SetLinearVelocity(b2Vec2(0, 0));
  for (const Orbit& o : _orbits) {
    b2Vec2 r = o.body->GetPosition() - o.centre->GetPosition();
    b2Vec2 next = o.centre->GetPosition() + b2Mul(b2Rot(o.rate * dt), r);
    o.body->SetLinearVelocity((1.0f / dt) * (next - o.body->GetPosition()));
  }
  _world.Step(dt, Engine::Physics::kVelocityIterations, Engine::Physics::kPositionIterations);
}

int RawLevel::contacts() {
  int solid = 0;
  for (b2Contact* c = _world.GetContactList(); c; c = c->GetNext())
    if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) ++solid;
  return solid;
}
