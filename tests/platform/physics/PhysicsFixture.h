/*
 * Gives physics tests a ready world and small builders for balls and walls, and turns contact
 * callbacks into text that a test can count. Objects made through the fixture carry a recorder
 * that appends to one shared list, so the list keeps the order of contacts across objects. A test
 * builds its objects, steps the world, then checks the lines. Balls are driven by a component that
 * rewrites their velocity in the physics step.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Pitfray::Testing {

// Writes every contact callback its object gets as "<object> <kind> <other object>".
class ContactRecorder : public Engine::Component {
 public:
  explicit ContactRecorder(std::vector<std::string>& log) : _log(log) {}
  std::function<void(Engine::Collider&)> onTriggerEnter;
  Engine::Collision lastCollision;

 protected:
  void OnTriggerEnter(Engine::Collider& other) override {
    Write("enter", other);
    // Runs after the line is written, so anything the handler causes is logged behind the contact
    // that triggered it.
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(Engine::Collider& other) override { Write("exit", other); }
  void OnCollisionEnter(const Engine::Collision& c) override {
    lastCollision = c;
    Write("hit", *c.collider);
  }

 private:
  void Write(const char* kind, Engine::Collider& other) {
    _log.push_back(gameObject().Name() + " " + kind + " " + other.gameObject().Name());
  }
  std::vector<std::string>& _log;
};

// Sets its body's velocity every physics step, as movement code does.
class Pusher : public Engine::Component {
 public:
  Engine::Vector3 velocity;

 protected:
  void FixedUpdate() override {
    // The body is looked up each step, so an object without a Rigidbody is left alone; with one,
    // speed changed by contacts is overwritten at the next step.
    if (auto* rb = GetComponent<Engine::Rigidbody>()) rb->SetVelocity(velocity);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // The layer matrix is global rather than part of the world, so a test's changes would otherwise
  // reach the next test.
  void TearDown() override { Engine::Physics::ResetLayerCollisionMatrix(); }

  Engine::GameObject& Object(const std::string& name, Engine::Vector3 position,
                             Engine::Transform* parent = nullptr) {
    Engine::GameObject& go = tw->CreateGameObject(name, parent);
    // The position is set before Ball and Wall add their colliders, so a collider is never created
    // at the default place first.
    go.transform().SetPosition(position);
    go.AddComponent<ContactRecorder>(log);
    return go;
  }
  // A dynamic ball, pushed with `velocity` every step.
  Engine::GameObject& Ball(const std::string& name, Engine::Vector3 position, Engine::Vector3 velocity = {},
                           float radius = 0.5f, bool trigger = false) {
    Engine::GameObject& go = Object(name, position);
    go.AddComponent<Engine::Rigidbody>();
    auto& c = go.AddComponent<Engine::SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    go.AddComponent<Pusher>().velocity = velocity;
    return go;
  }
  // Has no Rigidbody or Pusher, so nothing here moves it.
  Engine::GameObject& Wall(const std::string& name, Engine::Vector3 position, Engine::Vector3 size,
                           bool trigger = false) {
    Engine::GameObject& go = Object(name, position);
    auto& c = go.AddComponent<Engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return go;
  }

  int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  // Matches only at the start of a line: "Ball hit " counts "Ball hit Wall" but not "Wall hit
  // Ball". End an object's name with a space, or "Ball" also counts lines of "Ball2".
  int CountPrefix(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }
  std::string Log() const {
    std::string all;
    for (const auto& s : log) all += s + "\n";
    return all;
  }

  TestWorld tw;
  std::vector<std::string> log;
  std::vector<Engine::Collider*> scratch;
};

}  // namespace Pitfray::Testing
