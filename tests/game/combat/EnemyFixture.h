/*
 * Builds a small playable combat scene for enemy tests, with a player at the origin and enemies
 * assembled from templates whose parts report what happens to them. Setting up prepares the
 * camera, health bars, player, animator controller and effects; a test then describes an enemy
 * with an EnemySetup, passes it to Spawn and steps the world. Spawn builds the template,
 * instantiates it and then gives the enemy its target and health system. Hits go through Hit, and
 * the results are read from the spy attack, the effect counter, the animator flags and the body's
 * velocity. Player and enemies hold pointers to the fixture's members.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "CombatFixture.h"
#include "game/coins/CoinSpawnerSystem.h"
#include "game/combat/AttackComponent.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/Player.h"
#include "game/combat/Utils.h"
#include "game/pooling/ObjectPooler.h"
#include "game/presentation/VFXObject.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray::Testing {

// Records when the enemy's attack starts and strikes.
class SpyAttack : public AttackComponent {
 public:
  // Stamped with the engine clock, so the difference between hits[0] and starts[0] is the wind-up
  // in seconds.
  void StartAttack() override { starts.push_back(Engine::Time::time()); }
  void Attack(IEntity& target) override {
    hits.push_back(Engine::Time::time());
    lastTarget = &target;
  }
  std::vector<float> starts, hits;
  IEntity* lastTarget = nullptr;
};

// An effect that counts the instances shown.
class CountedEffect : public VFXObject {
 public:
  // One counter serves every CountedEffect, so hit and death effects add to the same number. It is
  // static and outlives a test, which is why SetUp puts it back to zero.
  static inline int shown = 0;
  static inline Engine::Vector3 lastPosition;
  void Activate() override {
    ++shown;
    lastPosition = transform().position();
    VFXObject::Activate();
  }
};

// The defaults let a test name just the fields it cares about in a designated initializer. Those
// names must follow the order of declaration here, so moving a field can break callers.
struct EnemySetup {
  Enemy::AttackLogic logic = Enemy::AttackLogic::IgnoreHitDistance;
  float maxMoveSpeed = 1.0f;
  float acceleration = 1.0f;
  // An enemy spawned 0.95 from the player is already inside this reach and attacks without
  // walking. Tests that want a long chase lower it to 0.1.
  float attackStartRange = 1.0f;
  float attackHitDelay = 0.5f;
  float attackDuration = 1.542f;
  // Counted after attackDuration: with a cooldown of 1.0 the chase resumes about 1.542 + 1.0 =
  // 2.542 s after the attack starts.
  float attackCooldown = 0.0f;
  int health = 30;
  bool spyAttack = true;
  std::function<void(Engine::GameObject&, Enemy&)> extra = nullptr;  // more set-up, none by default
};

constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;

// A level in miniature: the game clock, damage services, a health-bar system, the player at the
// origin and enemies made from templates the way the spawner makes them.
class EnemyFixture : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // The pools are reached through a static call and do not belong to the fixture, so they are
    // emptied before and after each test to keep pooled objects from carrying over.
    Tintmarch::Helpers::Pooling::ObjectPooler::Purge();
    CountedEffect::shown = 0;
    auto& cam = tw.Create("Camera");
    auto& camera = cam.AddComponent<Engine::Camera>();
    camera.followVirtualCamera = false;
    cam.transform().SetPosition({0, 20, -20});
    cam.transform().LookAt({0, 0, 0});
    health = &tw.Create("HealthSystem").AddComponent<HealthSystem>();
    health->healthCanvas = &tw.Create("HealthCanvas").AddComponent<Engine::Canvas>();
    health->mainCamera = &camera;
    auto& go = tw.Create("Player");
    go.tag = "Player";
    go.layer = kPlayerLayer;
    auto& body = go.AddComponent<Engine::Rigidbody>();
    go.AddComponent<Engine::SphereCollider>().radius = 0.5f;
    auto& movement = go.AddComponent<MovementComponent>();
    movement.myRigidBody = &body;
    auto& h = go.AddComponent<HealthComponent>();
    h.initialValue.SetConstant(100);
    // A zero window lets hits in quick succession all land.
    h.invincibilityDuration.SetConstant(0.0f);
    h.healthBarTemplate = barTemplate;
    tw->BeginConstruction();  // the player registers when it is created, with its fields set
    player = &go.AddComponent<Player>();
    player->healthComponent = &h;
    player->movementComponent = &movement;
    player->playerDeathEvent = &playerDeath;
    tw->EndConstruction();
    controller = std::make_shared<Engine::AnimatorController>("Enemy");
    // The animator tests read these parameters by name, so a renamed one must change here and
    // there together.
    controller->AddFloat("RunSpeed").AddBool("Run").AddBool("Attack").AddBool("Hit");
    controller->AddState("Idle");
    hitEffect = MakeEffect("Hit");
    deathEffect = MakeEffect("Death");
  }
  void TearDown() override { Tintmarch::Helpers::Pooling::ObjectPooler::Purge(); }

  static Engine::Template<VFXObject> MakeEffect(const char* name) {
    return Engine::Template<VFXObject>::Make(
        name, [](Engine::GameObject& go) { go.AddComponent<CountedEffect>(); });
  }

  Engine::Template<Enemy> EnemyTemplate(const EnemySetup& s) {
    // The builder holds its own copies of the set-up and the controller pointer, so it does not
    // depend on the caller's EnemySetup staying alive. It also captures this, and so needs the
    // fixture while it runs.
    auto controllerCopy = controller;
    return Engine::Template<Enemy>::Make("Enemy", [this, s, controllerCopy](Engine::GameObject& root) {
      root.tag = "Enemy";
      root.layer = kEnemyLayer;
      auto& body = root.AddComponent<Engine::Rigidbody>();
      root.AddComponent<Engine::SphereCollider>().radius = 0.4f;
      auto& movement = root.AddComponent<MovementComponent>();
      movement.myRigidBody = &body;
      auto& h = root.AddComponent<HealthComponent>();
      h.initialValue.SetConstant(s.health);
      h.invincibilityDuration.SetConstant(0.0f);
      h.healthBarTemplate = barTemplate;
      // A child of its own, so the facing of the visuals can be read apart from the root that
      // carries the body.
      auto& visuals = root.world().CreateGameObject("Visuals", &root.transform());
      auto& enemy = root.AddComponent<Enemy>();
      enemy.attackLogic = s.logic;
      enemy.maxMoveSpeed = s.maxMoveSpeed;
      enemy.acceleration = s.acceleration;
      enemy.attackStartRange = s.attackStartRange;
      enemy.attackHitDelay = s.attackHitDelay;
      enemy.attackDuration = s.attackDuration;
      enemy.attackCooldown = s.attackCooldown;
      enemy.movementComponent = &movement;
      enemy.healthComponent = &h;
      enemy.myRigidBody = &body;
      enemy.visuals = &visuals.transform();
      enemy.animator = &root.AddComponent<Engine::Animator>(controllerCopy);
      enemy.EnemyDeathEvent = &enemyDeath;
      enemy.hitParticle = hitEffect;
      enemy.deathParticle = deathEffect;
      enemy.coinSpawnerSystem = &coins;
      // With spyAttack false no attack is attached here; the test has to supply one through extra.
      if (s.spyAttack) enemy.attackComponent = &root.AddComponent<SpyAttack>();
      // Runs last, so it can replace any field set above and can rely on the components being in
      // place.
      if (s.extra) s.extra(root, enemy);
    });
  }

  // Each call makes a fresh template. The world owns the enemy, so a test that kills it should
  // watch it through an Engine::Ref and not this reference.
  Enemy& Spawn(const EnemySetup& s, Engine::Vector3 at) {
    Enemy& e = Engine::Instantiate(EnemyTemplate(s), at, Engine::Quaternion::identity());
    e.SetTarget(player);
    e.SetHealthSystem(health);
    return e;
  }

  // What a weapon does to an enemy: push, damage, then tell it.
  void Hit(Enemy& e, float force, Engine::Vector3 from = {0, 0, 0}, float recover = 1.0f, int dmg = 1) {
    // The push points from `from` to the enemy: force 10 from the origin on an enemy at x = 0.95
    // gives (10, 0, 0) at full strength. A `from` on the far side pushes it toward the player.
    e.movementComponent->AddExternalForce(Utils::GetKnockbackVelocity(from, e.WorldPos(), force), recover);
    damage.ApplyDamage(dmg, e.healthComponent);
    e.OnHit(from, HitData(dmg));
  }

  // States combine, for example Pushed with Attacking. This asks whether one of them is set, while
  // comparing enemyState demands that exact state and no other.
  static bool Has(const Enemy& e, Enemy::EnemyState s) { return e.Has(s); }
  static Engine::Vector3 Velocity(const Enemy& e) { return e.myRigidBody->velocity(); }

  Engine::GameEvent enemyDeath, playerDeath;
  CoinSpawnerSystem coins;
  std::shared_ptr<Engine::AnimatorController> controller;
  Engine::Template<VFXObject> hitEffect, deathEffect;
  HealthSystem* health = nullptr;
  Player* player = nullptr;
};

}  // namespace Pitfray::Testing
