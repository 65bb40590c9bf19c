/*
 * Follows an enemy's ranged attack from charging to the shot's return to its pool. The fixture
 * builds templates for the shot and its impact effect, and Shaman spawns an enemy whose attack
 * fires that shot. The tests then run the world until a projectile appears and until it ends, and
 * compare health, pool and effect counts. The parameterized part puts an obstacle in the way and
 * expects the shot to be spent on it.
 */
#include "EnemyFixture.h"
#include "game/combat/Projectile.h"
#include "game/combat/RangedAttack.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;
using Tintmarch::Helpers::Pooling::ObjectPooler;

// Given to the shot's root object and used in SetUp to switch off contacts with the enemy layer;
// both places must use the same number or the shot could touch its shooter.
constexpr int kProjectileLayer = 10;

// Something damageable that is not the shooter's target.
class Bystander : public Engine::Component, public IEntity {
 public:
  HealthComponent* health = nullptr;
  HealthComponent* GetHealthComponent() const override { return health; }
  // Null because a bystander cannot be pushed; callers have to cope with an entity that has no
  // movement.
  MovementComponent* GetMovementComponent() const override { return nullptr; }
  Vector3 WorldPos() const override { return transform().position(); }
  void OnHit(Vector3, HitData) override {}
  void OnDeath() override {}
};

class ProjectileTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    // Shots pass through their own kind, as the level's layers have it.
    Engine::Physics::IgnoreLayerCollision(kProjectileLayer, kEnemyLayer);
    // The effect comes first because the shot's builder reads this member through the captured
    // fixture.
    impact = MakeEffect("Impact");
    shot = Engine::Template<Projectile>::Make("Shot", [this](Engine::GameObject& root) {
      root.layer = kProjectileLayer;
      auto& body = root.AddComponent<Engine::Rigidbody>();
      auto& trigger = root.AddComponent<Engine::SphereCollider>();
      trigger.radius = 0.2f;
      trigger.isTrigger = true;
      auto& movement = root.AddComponent<MovementComponent>();
      movement.myRigidBody = &body;
      auto& visuals = root.world().CreateGameObject("Visuals", &root.transform());
      auto& p = root.AddComponent<Projectile>();
      p.movementComponent = &movement;
      p.visuals = &visuals.transform();
      p.impactParticles = impact;
      p.damageSystem = &damage;
    });
  }
  void TearDown() override {
    // The collision matrix is shared by all worlds, so the ignored pair would otherwise carry over
    // into later tests.
    Engine::Physics::ResetLayerCollisionMatrix();
    EnemyFixture::TearDown();
  }

  // Spawns an enemy with a ranged attack in place of the default one. The extra step runs on the
  // enemy's root while it is being built, adding the source, charge and burst objects and then
  // handing the attack to the enemy.
  Enemy& Shaman(Vector3 at) {
    EnemySetup s{.logic = Enemy::AttackLogic::ReducedKnockback, .attackStartRange = 8.0f, .spyAttack = false};
    s.extra = [this](Engine::GameObject& root, Enemy& e) {
      auto& source = root.world().CreateGameObject("Source", &root.transform());
      source.transform().SetLocalPosition({0, 0, -0.5f});
      auto& charge = root.world().CreateGameObject("Charge", &root.transform());
      // Starts hidden, so that finding it active later proves the attack switched it on.
      charge.SetActive(false);
      auto& attack = root.AddComponent<RangedAttack>();
      attack.damage = 10;
      attack.projectileSpeed = 8.0f;
      attack.knockback = 3.0f;
      attack.projectileTemplate = shot;
      attack.chargeParticles = &charge;
      attack.attackParticles =
          &root.world().CreateGameObject("Burst", &root.transform()).AddComponent<Engine::ParticleSystem>();
      attack.attackSource = &source.transform();
      e.attackComponent = &attack;
    };
    return Spawn(s, at);
  }
  // Returns the first projectile the world finds, or null when there is none. With a single
  // shooter and a wait for the first shot, that is the one under test.
  Projectile* Flying() {
    std::vector<Projectile*> out;
    tw->FindObjectsByType(out);
    return out.empty() ? nullptr : out[0];
  }
  // Pools are keyed by the template's instance id, so this counts idle shots and not the impact
  // effects. Ask after a shot has been fired, when the pool exists.
  size_t Pooled() { return ObjectPooler::ObjectPools.at(shot.InstanceId())->availableCount(); }

  Engine::Template<VFXObject> impact;
  Engine::Template<Projectile> shot;
};

TEST_F(ProjectileTest, AShotFliesStraightAtItsTargetDamagesAndPushesItAndGoesBackToItsPool) {
  Enemy& e = Shaman({0, 0, 6});
  auto& attack = *e.GetComponent<RangedAttack>();
  // Silences the burst before the attack begins; otherwise the later isPlaying check could pass
  // without the attack having started it.
  attack.attackParticles->main.playOnAwake = false;
  attack.attackParticles->Stop();
  tw.Step(3);
  EXPECT_TRUE(attack.chargeParticles->activeSelf());
  ASSERT_TRUE(tw.RunUntil([&] { return Flying() != nullptr; }, 2));
  EXPECT_FALSE(attack.chargeParticles->activeSelf());
  EXPECT_TRUE(attack.attackParticles->isPlaying());
  Projectile* p = Flying();
  EXPECT_EQ(p->target(), player);
  EXPECT_THAT(p->GetComponent<Engine::Rigidbody>()->velocity(), NearVector(Vector3(0, 0, -8), 1e-3f));
  EXPECT_THAT(p->visuals->forward(), NearVector(Vector3(0, 0, 1), 1e-4f));  // against the flight

  ASSERT_TRUE(tw.RunUntil([&] { return player->healthComponent->value < 100; }, 2));
  EXPECT_EQ(player->healthComponent->value, 90);
  // The knockback is 3 along the flight, toward -z. The looser bound of -2.5 leaves room for the
  // force to have faded a little by the time it is read.
  EXPECT_LT(player->movementComponent->externalForce().z, -2.5f);
  // The pointer can still be read here because a spent shot is deactivated and kept by its pool
  // instead of being destroyed.
  EXPECT_FALSE(p->gameObject().activeSelf());
  EXPECT_EQ(Pooled(), 1u);
  EXPECT_EQ(CountedEffect::shown, 1);
}

struct ObstacleCase {
  const char* name;
  bool damageable;
};

class ProjectileObstacleTest : public ProjectileTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ProjectileObstacleTest, TheFirstThingTouchedEndsTheShotWithoutDamage) {
  auto& obstacle = tw.Create("Obstacle");
  // Halfway between the shooter at z = 6 and the player, on the line of flight.
  obstacle.transform().SetPosition({0, 0, 3});
  HealthComponent* bystanderHealth = nullptr;
  if (GetParam().damageable) {
    obstacle.AddComponent<Engine::SphereCollider>().radius = 0.5f;
    bystanderHealth = &obstacle.AddComponent<HealthComponent>();
    bystanderHealth->initialValue.SetConstant(50);
    bystanderHealth->value = 50;
    obstacle.AddComponent<Bystander>().health = bystanderHealth;
  } else {
    obstacle.AddComponent<Engine::BoxCollider>().size = {10, 2, 0.5f};
  }
  Shaman({0, 0, 6});
  ASSERT_TRUE(tw.RunUntil([&] { return Flying() != nullptr; }, 2));
  Projectile* p = Flying();
  ASSERT_TRUE(tw.RunUntil([&] { return !p->gameObject().activeSelf(); }, 2));
  // The wall is 0.5 deep, so its near face lies at 3.25 and a shot of radius 0.2 touches it from
  // about 3.45, within the tolerance.
  EXPECT_NEAR(p->transform().position().z, 3.0f, 0.6f);
  EXPECT_EQ(Pooled(), 1u);
  EXPECT_EQ(CountedEffect::shown, 1);
  // At 8 units a second, half a second covers 4 units, more than the 3 left to the player, so a
  // shot that had gone on would show in the health.
  tw.RunFor(0.5);
  EXPECT_EQ(player->healthComponent->value, 100);
  if (bystanderHealth) {
    EXPECT_EQ(bystanderHealth->value, 50);
  }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ProjectileObstacleTest,
                         ::testing::Values(ObstacleCase{"Wall", false}, ObstacleCase{"AnotherEntity", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Pitfray::Testing
