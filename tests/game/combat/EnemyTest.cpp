#include "EnemyFixture.h"
#include "game/coins/CoinScript.h"
#include "game/combat/DistanceBasedAttack.h"
#include "game/combat/NavMeshAgent.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;
using State = Enemy::EnemyState;
using Logic = Enemy::AttackLogic;

class EnemyTest : public EnemyFixture {
 protected:
  // Steps until the enemy chases again after its attack; returns the seconds since the attack
  // started.
  float RunToChase(Enemy& e, const SpyAttack& spy) {
    EXPECT_TRUE(tw.RunUntil([&] { return Has(e, State::Chasing); }, 10));
    return tw.time() - spy.starts.at(0);
  }
  Engine::Animator& Anim(Enemy& e) { return *e.animator; }
};

struct TimingCase {
  const char* name;
  float cooldown;
  float chaseAfter;
};

class EnemyAttackTimingTest : public EnemyTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(EnemyAttackTimingTest, HitsAtTheHitDelayAndChasesAgainAfterDurationAndCooldown) {
  Enemy& e = Spawn({.attackCooldown = GetParam().cooldown}, {0.95f, 0, 0});
  auto& spy = *e.GetComponent<SpyAttack>();
  tw.Step(3);
  ASSERT_EQ(spy.starts.size(), 1u);
  EXPECT_TRUE(Has(e, State::Attacking));
  EXPECT_FALSE(Has(e, State::Chasing));
  EXPECT_TRUE(Anim(e).GetBool("Attack"));
  EXPECT_FALSE(Anim(e).GetBool("Run"));

  ASSERT_TRUE(tw.RunUntil([&] { return !spy.hits.empty(); }, 5));
  EXPECT_NEAR(spy.hits[0] - spy.starts[0], 0.5f, 1.0f / 60.0f);
  EXPECT_EQ(spy.lastTarget, player);
  EXPECT_FALSE(Anim(e).GetBool("Attack"));
  EXPECT_TRUE(Has(e, State::Attacking));

  const float chase = RunToChase(e, spy);
  // Waits resume in the first frame past their end; a zero cooldown is still one frame.
  EXPECT_GE(chase, GetParam().chaseAfter);
  EXPECT_LE(chase, GetParam().chaseAfter + 2.5f / 60.0f);
  EXPECT_TRUE(Anim(e).GetBool("Run"));
}

INSTANTIATE_TEST_SUITE_P(Cooldowns, EnemyAttackTimingTest,
                         ::testing::Values(TimingCase{"NoCooldown", 0.0f, 1.542f},
                                           TimingCase{"OneSecond", 1.0f, 2.542f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, ChasesWithASpeedVectorLimitedToItsMaximumTimesThatMaximum) {
  Enemy& e = Spawn({.maxMoveSpeed = 3.0f, .acceleration = 6.0f, .attackStartRange = 0.1f}, {0, 0, 20});
  tw.RunFor(1);
  EXPECT_NEAR(e.currentSpeed.magnitude(), 3.0f, 1e-4);
  EXPECT_EQ(e.currentSpeed.y, 0.0f);
  EXPECT_THAT(Velocity(e), NearVector(Vector3(0, 0, -9), 1e-3f));  // top ground speed 9, not 3
  EXPECT_NEAR(Anim(e).GetFloat("RunSpeed"), 1.0f, 1e-4);
  // The visuals face the way it runs.
  EXPECT_THAT(e.visuals->forward(), NearVector(Vector3(0, 0, -1), 1e-4f));
  EXPECT_LT(e.WorldPos().z, 20.0f - 4.0f);
}

TEST_F(EnemyTest, TheRunSpeedFollowsTheSpeedVectorAlsoWhenItIsZero) {
  // Runs in, attacks standing (its speed reset), and on resuming attacks again at once: the
  // step between reads a speed of zero, which the animator gets too, not the old run speed.
  Enemy& e = Spawn({.logic = Logic::Invulnarable, .acceleration = 6.0f, .attackDuration = 0.6f}, {0, 0, 3});
  auto& spy = *e.GetComponent<SpyAttack>();
  ASSERT_TRUE(tw.RunUntil([&] { return !spy.starts.empty(); }, 5));
  EXPECT_GT(Anim(e).GetFloat("RunSpeed"), 0.5f);
  ASSERT_TRUE(tw.RunUntil([&] { return spy.starts.size() == 2; }, 5));
  EXPECT_EQ(Anim(e).GetFloat("RunSpeed"), 0.0f);
}

TEST_F(EnemyTest, AChasingEnemyHitKeepsChasingWithThePushAddedUntilItFades) {
  Enemy& e = Spawn({.maxMoveSpeed = 1.0f, .attackStartRange = 0.1f}, {0, 0, 10});
  tw.RunFor(0.5);
  Hit(e, 10.0f);
  EXPECT_EQ(CountedEffect::shown, 1);
  EXPECT_THAT(CountedEffect::lastPosition, NearVector(e.WorldPos() + Vector3(0, 1, 0), 1e-4f));
  EXPECT_TRUE(Anim(e).GetBool("Hit"));
  EXPECT_FALSE(Anim(e).GetBool("Run"));
  EXPECT_EQ(e.enemyState, State::Chasing);
  tw.Step(2);
  EXPECT_GT(Velocity(e).z, 5.0f);  // pushed away from the origin while still chasing toward it
  tw.RunFor(1.1);
  EXPECT_FALSE(Anim(e).GetBool("Hit"));
  EXPECT_EQ(e.enemyState, State::Chasing);
  EXPECT_LT(Velocity(e).z, 0.0f);
}

TEST_F(EnemyTest, InvulnarableIgnoresPushesDuringTheWindUpAndMovesByALateOneOnlyWhenChasing) {
  Enemy& e = Spawn({.logic = Logic::Invulnarable, .attackDuration = 0.8f}, {3, 0, 0});
  auto& spy = *e.GetComponent<SpyAttack>();
  int ended = 0;
  auto sub = e.movementComponent->ExternalForceEnded.AddListener([&] { ++ended; });
  // A push toward the player, still running when the attack starts: cancelled then, and
  // reported ended at the next frame update.
  tw.Step();
  Hit(e, 4.0f, {6, 0, 0}, 2.0f);
  ASSERT_TRUE(tw.RunUntil([&] { return !spy.starts.empty(); }, 5));
  EXPECT_TRUE(e.myRigidBody->isKinematic());
  EXPECT_EQ(e.movementComponent->externalForce(), Vector3::zero());
  EXPECT_EQ(ended, 1);

  // Wind-up: the hit shows its effect only and the push is ignored.
  const int effects = CountedEffect::shown;
  Hit(e, 8.0f);
  EXPECT_EQ(CountedEffect::shown, effects + 1);
  EXPECT_FALSE(Anim(e).GetBool("Hit"));
  EXPECT_EQ(e.enemyState, State::Attacking);
  EXPECT_FALSE(e.movementComponent->externalForceActive());
  const Vector3 before = e.WorldPos();
  tw.Step(3);
  EXPECT_THAT(e.WorldPos(), NearVector(before, 1e-4f));

  // After the hit moment the push is recorded, but the body stands until chasing resumes.
  ASSERT_TRUE(tw.RunUntil([&] { return !spy.hits.empty(); }, 5));
  EXPECT_FALSE(e.myRigidBody->isKinematic());
  player->transform().SetPosition({-10, 0, 0});  // out of reach, so chasing is not cut short
  Hit(e, 8.0f);
  EXPECT_TRUE(e.movementComponent->externalForceActive());
  tw.Step(10);
  EXPECT_NEAR(e.WorldPos().x, before.x, 1e-3f);
  RunToChase(e, spy);
  tw.Step(2);
  EXPECT_GT(e.WorldPos().x, before.x + 0.05f);
}

TEST_F(EnemyTest, ReducedKnockbackIsPushedAtAFifthDuringTheWindUpAndAtFullForceAfterTheHit) {
  Enemy& e = Spawn({.logic = Logic::ReducedKnockback}, {0.95f, 0, 0});
  auto& spy = *e.GetComponent<SpyAttack>();
  ASSERT_TRUE(tw.RunUntil([&] { return !spy.starts.empty(); }, 5));
  EXPECT_TRUE(
      Engine::HasConstraint(e.myRigidBody->constraints(), Engine::RigidbodyConstraints::FreezeRotationY));
  Hit(e, 10.0f);
  EXPECT_TRUE(Has(e, State::Pushed));
  EXPECT_TRUE(Has(e, State::Attacking));
  EXPECT_FALSE(Anim(e).GetBool("Hit"));
  EXPECT_THAT(e.movementComponent->externalForce(), NearVector(Vector3(2, 0, 0), 1e-4f));
  tw.Step(2);
  // Moves by the push alone while pushed.
  EXPECT_NEAR(Velocity(e).x, e.movementComponent->externalForce().x, 0.2f);
  EXPECT_GT(Velocity(e).x, 1.0f);

  ASSERT_TRUE(tw.RunUntil([&] { return !spy.hits.empty(); }, 5));
  EXPECT_EQ(e.myRigidBody->constraints(), Engine::RigidbodyConstraints::None);
  Hit(e, 10.0f, {0, 0, 0}, 3.0f);
  EXPECT_THAT(e.movementComponent->externalForce(), NearVector(Vector3(10, 0, 0), 1e-3f));
  // Chasing resumes at the end of the attack although the push still runs.
  RunToChase(e, spy);
  EXPECT_TRUE(Has(e, State::Pushed));
  EXPECT_TRUE(Has(e, State::Chasing));
  tw.RunFor(3.1);
  EXPECT_EQ(e.enemyState, State::Chasing);
}

TEST_F(EnemyTest, IgnoreHitDistancePlaysItsHitAnimationAndStillStrikes) {
  Enemy& e = Spawn({.logic = Logic::IgnoreHitDistance}, {0.95f, 0, 0});
  auto& spy = *e.GetComponent<SpyAttack>();
  ASSERT_TRUE(tw.RunUntil([&] { return !spy.starts.empty(); }, 5));
  const Vector3 before = e.WorldPos();
  Hit(e, 6.0f);
  EXPECT_TRUE(Anim(e).GetBool("Hit"));
  EXPECT_FALSE(Anim(e).GetBool("Attack"));
  EXPECT_EQ(e.enemyState, State::Attacking);
  tw.Step(5);
  EXPECT_NEAR(e.WorldPos().x, before.x, 0.05f);  // the push moves it only once it chases again
  ASSERT_TRUE(tw.RunUntil([&] { return !spy.hits.empty(); }, 5));
  EXPECT_NEAR(spy.hits[0] - spy.starts[0], 0.5f, 1.0f / 60.0f);
}

TEST_F(EnemyTest, ADistanceAttackStrikesOnlyATargetStillInReachOnTheGround) {
  auto withAttack = [this](float reach) {
    return EnemySetup{
        .attackStartRange = 1.5f, .spyAttack = false, .extra = [this, reach](auto& root, Enemy& e) {
          auto& a = root.template AddComponent<DistanceBasedAttack>();
          a.damage = 8;
          a.attackHitRange = reach;
          a.damageSystem = &damage;
          e.attackComponent = &a;
        }};
  };
  Spawn(withAttack(1.5f), {1.0f, 0, 0});
  tw.RunFor(0.6);
  EXPECT_EQ(player->healthComponent->value, 92);
  Spawn(withAttack(0.5f), {1.2f, 0, 0});
  tw.RunFor(0.6);
  EXPECT_EQ(player->healthComponent->value, 92);
}

TEST_F(EnemyTest, DeathAtZeroHealthHappensOnceInTheNextFrameUpdate) {
  class Coin : public CoinScript {};
  coins.coinTemplate =
      Engine::Template<CoinScript>::Make("Coin", [](Engine::GameObject& go) { go.AddComponent<Coin>(); });
  EnemySetup setup{.attackStartRange = 0.1f};
  setup.extra = [](Engine::GameObject&, Enemy& e) {
    e.dropData.coinValue = {10, 11};
    e.dropData.coinAmountToSpawn = {2, 3};
  };
  Enemy& e = Spawn(setup, {0, 0, 10});
  Engine::Ref<Enemy> ref(e);
  Engine::Ref<HealthBar> bar(e.healthComponent->healthBar());
  ASSERT_TRUE(bar);
  EXPECT_EQ(health->targets().size(), 2u);
  int deaths = 0;
  auto sub = enemyDeath.AddListener([&] { ++deaths; });
  tw.Step();
  e.healthComponent->value = 0;
  EXPECT_TRUE(ref);
  e.OnDeath();  // reported twice in one frame: still one death
  e.OnDeath();
  tw.Step();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(CountedEffect::shown, 1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(bar);
  EXPECT_EQ(health->targets().size(), 1u);  // the player's bar stays
  std::vector<CoinScript*> dropped;
  tw->FindObjectsByType(dropped);
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[0]->coinValue() + dropped[1]->coinValue(), 10);
}

}  // namespace
}  // namespace Pitfray::Testing
