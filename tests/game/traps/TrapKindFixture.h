#pragma once
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "TrapTestSupport.h"
#include "game/combat/DamageSystem.h"
#include "game/combat/InvincibilitySystem.h"
#include "game/pooling/ObjectPooler.h"
#include "game/presentation/VFXObject.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Pitfray::Testing {

// Sets its body's velocity every physics step, as movement code does.
class Pusher : public Engine::Component {
 public:
  Engine::Vector3 velocity;

 protected:
  void FixedUpdate() override {
    if (auto* rb = GetComponent<Engine::Rigidbody>()) rb->SetVelocity(velocity);
  }
};

// One trap kind at a time, with entities to hit and the game clock stepping 1/16 s a frame.
class TrapKindFixture : public ::testing::Test {
 protected:
  static constexpr int kTrapLayer = 9;

  void SetUp() override {
    Engine::Debug::SetQuiet(true);
    Tintmarch::Helpers::Pooling::ObjectPooler::Purge();
    TimeSystem::Restart();
    clock = &tw.Create("Clock").AddComponent<SteppedClock>();
    damage.invincibilitySystem = &invincibility;
  }
  void TearDown() override {
    Engine::Physics::ResetLayerCollisionMatrix();
    Engine::Debug::SetQuiet(false);
  }

  // 100 health, a small solid circle and, with `body`, a dynamic body its movement drives.
  TestEntity& Entity(const std::string& name, const std::string& tag, Engine::Vector3 at,
                     float invincible = 0.0f, bool body = false, float radius = 0.05f) {
    tw->BeginConstruction();
    Engine::GameObject& go = tw.Create(name);
    go.tag = tag;
    go.transform().SetPosition(at);
    auto& health = go.AddComponent<HealthComponent>();
    health.initialValue.SetConstant(100);
    health.invincibilityDuration.SetConstant(invincible);
    health.value = 100;
    auto& movement = go.AddComponent<MovementComponent>();
    if (body) movement.myRigidBody = &go.AddComponent<Engine::Rigidbody>();
    go.AddComponent<Engine::SphereCollider>().radius = radius;
    auto& entity = go.AddComponent<TestEntity>();
    entity.health = &health;
    entity.movement = &movement;
    tw->EndConstruction();
    return entity;
  }
  static Engine::Collider& ColliderOf(Engine::Component& c) { return *c.GetComponent<Engine::Collider>(); }
  static int Health(const TestEntity& e) { return e.health->value; }

  // A pooled effect that only marks where it was spawned.
  static Engine::Template<VFXObject> Effect(const std::string& name) {
    return Engine::Template<VFXObject>::Make(
        name, [](Engine::GameObject& root) { root.AddComponent<VFXObject>(); });
  }
  int ActiveEffects(const std::string& name) {
    std::vector<VFXObject*> all;
    tw->FindObjectsByType(all);
    int n = 0;
    for (auto* e : all) n += e->gameObject().name() == name ? 1 : 0;
    return n;
  }

  InvincibilitySystem invincibility;
  DamageSystem damage;
  TestWorld tw;
  SteppedClock* clock = nullptr;
};

}  // namespace Pitfray::Testing
