/*
 * Supplies the weapon tests with a wired thrower, enemies that record hits, and walls. Objects are
 * assembled in the fixture's world and given their references and constant settings by hand,
 * before any frame runs. The same settings go to the held weapons and to the thrown template, so
 * one set of constants holds for both kinds of hit. Tests then step the world and read the results
 * through the recorded hits and the two query helpers at the end.
 */
#pragma once
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/IEntity.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/PlayerWeapon.h"
#include "game/combat/ThrownWeapon.h"
#include "game/combat/TriggerChecker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray::Testing {

// A standing enemy: it never writes its own velocity and records every hit it is told of.
class Dummy : public Engine::Component, public IEntity {
 public:
  HealthComponent* health = nullptr;
  MovementComponent* movement = nullptr;
  struct Hit {
    Engine::Vector3 source;
    int damage;
    Engine::Vector3 push;  // the external force right after the hit
  };
  std::vector<Hit> hits;

  HealthComponent* GetHealthComponent() const override { return health; }
  MovementComponent* GetMovementComponent() const override { return movement; }
  Engine::Vector3 WorldPos() const override { return transform().position(); }
  // Reads the force at the moment of the call, so a push shows in the record only if it was
  // applied before OnHit. Without a movement component it is recorded as zero.
  void OnHit(Engine::Vector3 pos, HitData hitData) override {
    hits.push_back({pos, hitData.damage, movement ? movement->externalForce() : Engine::Vector3{}});
  }
  void OnDeath() override {}
};

// Outlives the world of the fixture, whose components still unregister from it.
struct WeaponEvents {
  // Kept in a base listed ahead of CombatFixture: bases are built in order and destroyed in
  // reverse, so the event goes last. As a member of WeaponFixture it would be gone before the
  // world is.
  Engine::GameEvent deathEvent;
};

// A player object with a weapon holder of `count` held weapons spinning around it at radius 1,
// the thrown weapon template, and helpers for enemies and walls.
class WeaponFixture : protected WeaponEvents, public CombatFixture {
 protected:
  // Used for the way out as well, so with the flight time below a weapon gets 10 * 0.5 = 5 units
  // away.
  static constexpr float kReturnSpeed = 10.0f;
  static constexpr float kFlight = 0.5f;
  static constexpr int kDamage = 4;
  static constexpr float kPush = 6.0f;

  void SetUp() override {
    CombatFixture::SetUp();
    // Reset before and after each test, since the matrix is global and another suite may have
    // changed it.
    Engine::Physics::ResetLayerCollisionMatrix();
  }
  void TearDown() override { Engine::Physics::ResetLayerCollisionMatrix(); }

  // A template because the held and the thrown weapon are unrelated types here that share these
  // four field names; renaming one in either class breaks this.
  template <class Refs>
  void WireRefs(Refs& r) {
    r.knockbackRecoveryTime.SetConstant(0.5f);
    r.weaponDamage.SetConstant(kDamage);
    r.weaponPushback.SetConstant(kPush);
    r.enemyTag.SetConstant("Enemy");
  }

  // The distance is captured by value, as the builder may run after this call has returned. The
  // fixture is captured by pointer for the damage system and must outlive the template.
  Engine::Template<ThrownWeapon> MakeThrownTemplate(float destroyDistance = 0.1f) {
    return Engine::Template<ThrownWeapon>::Make(
        "ThrownWeapon", [this, destroyDistance](Engine::GameObject& root) {
          auto& collider = root.AddComponent<Engine::SphereCollider>();
          collider.radius = 0.3f;
          collider.isTrigger = true;
          collider.movedByCode = true;
          auto& checker = root.AddComponent<TriggerChecker>();
          auto& visual = root.world().CreateGameObject("Visual", &root.transform());
          auto& thrown = root.AddComponent<ThrownWeapon>();
          WireRefs(thrown);
          thrown.destroyDistance = destroyDistance;
          thrown.weaponRotationSpeed = 720.0f;
          thrown.weaponVisual = &visual.transform();
          thrown.collisionChecker = &checker;
          thrown.damageSystem = &damage;
        });
  }

  PlayerWeapon& MakeThrower(int count = 3, Engine::Vector3 at = {}) {
    auto& player = tw.Create("Player");
    player.tag = "Player";
    player.transform().SetPosition(at);
    auto& holder = tw->CreateGameObject("Holder", &player.transform());
    auto& weapon = player.AddComponent<PlayerWeapon>();
    WireRefs(weapon);
    weapon.baseWeaponRotationSpeed.SetConstant(360.0f);
    weapon.weaponReturnSpeed.SetConstant(kReturnSpeed);
    weapon.weaponFlightDuration.SetConstant(kFlight);
    weapon.weaponHolder = &holder.transform();
    weapon.damageSystem = &damage;
    weapon.playerDeathEvent = &deathEvent;
    weapon.thrownWeaponTemplate = MakeThrownTemplate();
    for (int i = 0; i < count; ++i) {
      auto& held = tw->CreateGameObject("Held" + std::to_string(i), &holder.transform());
      // Spaces the weapons evenly, starting at +z. Three of them sit at 0, 120 and 240 degrees,
      // the second at about (0.87, 0, -0.5); a single one sits at (0, 0, 1).
      const float angle = 360.0f / static_cast<float>(count) * static_cast<float>(i) * Engine::Mathf::Deg2Rad;
      held.transform().SetLocalPosition({std::sin(angle), 0.0f, std::cos(angle)});
      auto& collider = held.AddComponent<Engine::SphereCollider>();
      collider.radius = 0.3f;
      collider.isTrigger = true;
      collider.movedByCode = true;
      held.AddComponent<TriggerChecker>();
      // The list keeps creation order, and HeldShown reports in that order.
      weapon.weapons.emplace_back(&held);
    }
    return weapon;
  }

  // The body never moves, so tests read a push from the movement component's external force and
  // not from the position. By default there is no invincibility, so hits in quick succession can
  // all cost health.
  Dummy& MakeEnemy(Engine::Vector3 at, float invincibleSeconds = 0.0f, int maxHealth = 100) {
    auto& go = tw.Create("Enemy");
    go.tag = "Enemy";
    go.transform().SetPosition(at);
    auto& body = go.AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(true);  // stays where it is put, whatever pushes it
    go.AddComponent<Engine::SphereCollider>().radius = 0.5f;
    auto& health = go.AddComponent<HealthComponent>();
    health.initialValue.SetConstant(maxHealth);
    health.invincibilityDuration.SetConstant(invincibleSeconds);
    health.AssignHealthBar(MakeBar());
    auto& movement = go.AddComponent<MovementComponent>();
    movement.myRigidBody = &body;
    auto& dummy = go.AddComponent<Dummy>();
    dummy.health = &health;
    dummy.movement = &movement;
    return dummy;
  }

  // A wall along z whose face toward the origin lies at x = `faceX`.
  Engine::GameObject& MakeWall(float faceX) {
    auto& go = tw.Create("Wall");
    go.tag = "Wall";
    // The box is 1 thick, so its centre goes half a unit beyond the face: a face at 1.3 puts the
    // centre at 1.8 and the far side at 2.3.
    go.transform().SetPosition({faceX + 0.5f, 0, 0});
    go.AddComponent<Engine::BoxCollider>().size = {1, 1, 40};
    return go;
  }

  // A fresh search on each call. The pointers go stale once a weapon is caught, so hold an
  // Engine::Ref across steps.
  std::vector<ThrownWeapon*> InFlight() {
    std::vector<ThrownWeapon*> out;
    tw->FindObjectsByType(out);
    return out;
  }
  std::vector<bool> HeldShown(PlayerWeapon& w) {
    std::vector<bool> out;
    for (auto& held : w.weapons) out.push_back(held->activeSelf());
    return out;
  }
};

}  // namespace Pitfray::Testing
