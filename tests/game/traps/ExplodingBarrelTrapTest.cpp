/*
 * Follows a barrel from first contact to blast, and the base that supplies new ones.
 * BarrelTemplate assembles a barrel around the fixture's settings; tests pass it contacts through
 * OnContact or set it off with TriggerExplosion. A blast deals damage, pushes, plays an effect and
 * marks the barrel destroyed within that one call. Fuse and cooldown are measured on TimeSystem's
 * clock, which moves 1/16 s a step here.
 */
#include <memory>

#include "TrapKindFixture.h"
#include "game/combat/TriggerChecker.h"
#include "game/traps/ExplodingBarrel.h"
#include "game/traps/ExplodingBarrelTrapBehaviour.h"
#include "game/traps/ExplodingBarrelTrapGameSettings.h"
#include "game/traps/FirePitTrapBehaviour.h"
#include "game/traps/FirePitTrapGameSettings.h"
#include "game/traps/InstantiateBarrelState.h"
#include "game/traps/TurnOnVisualBarrelState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

class ExplodingBarrelTrapTest : public TrapKindFixture {
 protected:
  void SetUp() override {
    TrapKindFixture::SetUp();
    enemySide.colliderTag = "Enemy";
    playerSide.colliderTag = "Player";
    // A blast costs the player 4 and an enemy 10, so the health that is left shows which side's
    // record was applied.
    playerSide.trapData->damage = 4;
    // "Barrel" is the tag that BarrelTemplate gives its root; "Spinner" is the tag a test collider
    // carries to act as a knockback trap.
    moveable.Initialize("Barrel");
    knockers.Initialize("Spinner");
  }

  // The builder captures this and reads useInterpolation while it assembles a barrel, so a test
  // must set that flag before it calls Barrel. The barrel holds pointers to the fixture's
  // settings, which therefore have to outlive it.
  Engine::Template<ExplodingBarrel> BarrelTemplate() {
    return Engine::Template<ExplodingBarrel>::Make("ExplodingBarrel", [this](Engine::GameObject& root) {
      Engine::World& world = root.world();
      root.tag = "Barrel";
      root.layer = kTrapLayer;
      auto& body = root.AddComponent<Engine::Rigidbody>();
      root.AddComponent<Engine::SphereCollider>().radius = 0.4f;
      auto& movement = root.AddComponent<MovementComponent>();
      movement.myRigidBody = &body;
      // Contacts are sensed by a trigger sphere of radius 0.5 on a child. It is slightly larger
      // than the solid 0.4 sphere on the root, so it overlaps others before the bodies collide.
      Engine::GameObject& touch = world.CreateGameObject("Touch", &root.transform());
      auto& volume = touch.AddComponent<Engine::SphereCollider>();
      volume.isTrigger = true;
      volume.radius = 0.5f;
      Engine::GameObject& marker = world.CreateGameObject("BlastRadius", &root.transform());
      auto& sprite = marker.AddComponent<Engine::SpriteRenderer>();
      // With alpha 0 the marker stays invisible until the fuse is lit and blastFade raises it.
      sprite.color = {1, 0.2f, 0.1f, 0};

      auto& barrel = root.AddComponent<ExplodingBarrel>();
      // Bit 0 and the bit of kTrapLayer, the layer barrels themselves are on, which lets one blast
      // find another barrel.
      barrel.damageLayerMask = (1 << 0) | (1 << kTrapLayer);
      barrel.knockbackForce = 6;
      barrel.useInterpolation = useInterpolation;
      barrel.enemySettings = &enemySide;
      barrel.playerSettings = &playerSide;
      barrel.explosionFX = Effect("Boom");
      barrel.firePitExplosionFX = Effect("FireBoom");
      barrel.knockbackTraps = &knockers;
      barrel.moveableTraps = &moveable;
      // On this straight line the marker's alpha equals the elapsed share of the fuse: 1 s of 2
      // gives 0.5.
      barrel.blastFade = Engine::AnimationCurve::Linear(0, 0, 1, 1);
      barrel.impulseSource = &root.AddComponent<Engine::ImpulseSource>();
      barrel.barrelCollider = &touch.AddComponent<TriggerChecker>();
      barrel.blastRadiusSprite = &sprite;
      barrel.damageSystem = &damage;
      barrel.movementComponent = &movement;
    });
  }
  ExplodingBarrel& Barrel(Vector3 at) {
    return Engine::Instantiate(BarrelTemplate(), at, Engine::Quaternion::identity());
  }
  // A tagged collider for the contact handler, too small to touch anything by itself.
  Engine::Collider& Tagged(const char* tag, Vector3 at) {
    // A test hands the collider to OnContact itself, so what counts is its tag and where it
    // stands: the push points from it towards the barrel.
    Engine::GameObject& go = tw.Create(tag);
    go.tag = tag;
    go.transform().SetPosition(at);
    auto& c = go.AddComponent<Engine::SphereCollider>();
    c.isTrigger = true;
    c.radius = 0.01f;
    return c;
  }
  // A destroyed barrel can still be read until the world steps. A test that steps past the blast
  // watches a Ref instead.
  static bool Gone(ExplodingBarrel& b) { return b.isDestroyed(); }

  ExplodingBarrelTrapGameSettings enemySide, playerSide;
  Engine::Variable<std::string> moveable, knockers;
  bool useInterpolation = false;
};

TEST_F(ExplodingBarrelTrapTest, ThePlayerWalkingIntoAnIdleBarrelDoesNothingAnEnemySetsItOffAtOnce) {
  ExplodingBarrel& barrel = Barrel({0, 0, 0});
  // From 0.6 away the enemy does not set the barrel off by itself during the two steps below, but
  // it does stand within the blast. Its loss of 10 therefore follows from the contact passed in by
  // hand.
  TestEntity& enemy = Entity("Enemy", "Enemy", {0.6f, 0, 0});
  tw.Step();
  barrel.OnContact(Tagged("Player", {-0.5f, 0, 0}));
  tw.Step();
  EXPECT_FALSE(barrel.triggered());
  EXPECT_FALSE(barrel.Exploded());
  EXPECT_EQ(barrel.movementComponent->externalForce(), Vector3::zero());

  barrel.OnContact(ColliderOf(enemy));
  EXPECT_TRUE(barrel.Exploded());
  EXPECT_TRUE(Gone(barrel));
  EXPECT_EQ(Health(enemy), 90);
  EXPECT_EQ(ActiveEffects("Boom"), 1);
}

TEST_F(ExplodingBarrelTrapTest, AWeaponLightsTheFuseOnceTheMarkerFadesInAndTheBarrelSlidesUntilItBlows) {
  ExplodingBarrel& barrel = Barrel({0, 0, 0});
  tw.Step();
  Engine::Collider& weapon = Tagged("Weapon", {-1, 0, 0});
  barrel.OnContact(weapon);
  const float lit = TimeSystem::CurrentTime;
  EXPECT_TRUE(barrel.triggered());
  EXPECT_FLOAT_EQ(barrel.explosionTime(), lit + 2.0f);
  // knockbackForce is 6, and the weapon stands on the -x side, so the push is towards +x.
  EXPECT_EQ(barrel.movementComponent->externalForce(), Vector3(6, 0, 0));

  tw.Step(16);  // one second of the two
  EXPECT_NEAR(barrel.blastRadiusSprite->color.a, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(barrel.blastRadiusSprite->color.r, 1.0f);
  EXPECT_EQ(barrel.GetComponent<Engine::Rigidbody>()->velocity(), barrel.movementComponent->externalForce())
      << "a lit barrel's velocity is its fading push";
  EXPECT_GT(barrel.transform().position().x, 0.5f);

  // A hit from the -z side replaces the push: the expected (0, 0, 6) keeps nothing of the earlier
  // one along x.
  weapon.transform().SetPosition(barrel.transform().position() + Vector3(0, 0, -1));
  barrel.OnContact(weapon);
  EXPECT_FLOAT_EQ(barrel.explosionTime(), lit + 2.0f) << "a second hit does not restart the fuse";
  EXPECT_EQ(barrel.movementComponent->externalForce(), Vector3(0, 0, 6));

  Engine::Ref<ExplodingBarrel> alive(&barrel);
  // 16 + 15 = 31 steps are 1.9375 s, just short of the fuse. The 32nd completes two seconds, and
  // from then on only the Ref may be asked about the barrel.
  tw.Step(15);
  EXPECT_FALSE(barrel.Exploded());
  tw.Step();
  EXPECT_EQ(ActiveEffects("Boom"), 1) << "two seconds after it was lit";
  EXPECT_FALSE(alive) << "gone with its blast";
}

TEST_F(ExplodingBarrelTrapTest, AKnockbackTrapPushesWithoutLightingAndAnIdleBarrelDoesNotSlide) {
  ExplodingBarrel& barrel = Barrel({0, 0, 0});
  tw.Step();
  // The trap stands at +z, so the push is towards -z. The force is recorded, but an unlit barrel
  // does not turn it into movement.
  barrel.OnContact(Tagged("Spinner", {0, 0, 1}));
  EXPECT_EQ(barrel.movementComponent->externalForce(), Vector3(0, 0, -6));
  EXPECT_FALSE(barrel.triggered());
  tw.Step(10);
  EXPECT_EQ(barrel.transform().position(), Vector3::zero());
}

// expected is the health an enemy loses. An ordinary blast costs 10 whatever the multiplier; fire
// costs 10 times its whole part, so 2.5 counts as 2 and costs 20, while 0.9 counts as 0 and costs
// nothing.
struct DamageCase {
  const char* name;
  bool byFire;
  float multiplier;
  int expected;
};

class BarrelDamageTest : public ExplodingBarrelTrapTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BarrelDamageTest, FireMultipliesTheDamageByTheTruncatedMultiplier) {
  playerSide.trapData->damageMultiplierWhenHitFire = GetParam().multiplier;
  enemySide.trapData->damageMultiplierWhenHitFire = 100.0f;  // the player record rules
  ExplodingBarrel& barrel = Barrel({0, 0, 0});
  TestEntity& enemy = Entity("Enemy", "Enemy", {0.7f, 0, 0});
  tw.Step();
  barrel.TriggerExplosion(GetParam().byFire);
  // In the saturating case this is 100 - 2147483647 = -2147483547. That still fits an int, and it
  // shows that health is not held at zero.
  EXPECT_EQ(Health(enemy), 100 - GetParam().expected);
  EXPECT_EQ(ActiveEffects(GetParam().byFire ? "FireBoom" : "Boom"), 1);
  EXPECT_EQ(ActiveEffects(GetParam().byFire ? "Boom" : "FireBoom"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarrelDamageTest,
                         ::testing::Values(DamageCase{"Ordinary", false, 2.0f, 10},
                                           DamageCase{"FireDoubles", true, 2.0f, 20},
                                           DamageCase{"FireTruncatesTwoAndAHalf", true, 2.5f, 20},
                                           DamageCase{"FireTruncatesBelowOneToNothing", true, 0.9f, 0},
                                           // A product beyond int saturates instead of wrapping.
                                           DamageCase{"FireProductBeyondIntSaturates", true, 1e9f, INT32_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
  const char* name;
  bool interpolate;
  bool byFire;
  float expected[3];  // at 0.3, 0.65 and 1.0 from the barrel
};

class BarrelPushTest : public ExplodingBarrelTrapTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(BarrelPushTest, ThePushIsFullUpToTheInnerRangeAndFallsToNothingAtTheRadius) {
  useInterpolation = GetParam().interpolate;
  enemySide.trapData->blastKnockbackMultiplierWhenHitFire = 1.5f;
  ExplodingBarrel& barrel = Barrel({0, 0, 0});
  TestEntity* targets[3] = {&Entity("Near", "Enemy", {0.3f, 0, 0}), &Entity("Mid", "Enemy", {0, 0, 0.65f}),
                            &Entity("Edge", "Enemy", {-1.0f, 0, 0})};
  const Vector3 away[3] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
  tw.Step();
  barrel.TriggerExplosion(GetParam().byFire);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(targets[i]->movement->externalForce().magnitude(), GetParam().expected[i], 1e-4f) << i;
    // A push of zero has no direction to compare.
    if (GetParam().expected[i] > 0) {
      EXPECT_EQ(targets[i]->movement->externalForce().normalized(), away[i]) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BarrelPushTest,
                         ::testing::Values(PushCase{"Interpolated", true, false, {10, 5, 0}},
                                           PushCase{"InterpolatedByFire", true, true, {15, 7.5f, 0}},
                                           PushCase{"Flat", false, false, {10, 10, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplodingBarrelTrapTest, ABlastSetsOffAnotherBarrelInRangeButNeverComesBack) {
  ExplodingBarrel& first = Barrel({0, 0, 0});
  ExplodingBarrel& second = Barrel({0.8f, 0, 0});
  // Both characters stand 0.5 from either barrel, so each is hit twice: 100 - 2 * 10 = 80 for the
  // enemy and 100 - 2 * 4 = 92 for the player.
  TestEntity& enemy = Entity("Enemy", "Enemy", {0.4f, 0, 0.3f});
  TestEntity& hero = Entity("Player", "Player", {0.4f, 0, -0.3f});
  tw.Step();
  first.TriggerExplosion(false);
  // The chain runs to its end inside the first call, before any step. The first barrel is in range
  // of the second blast too, but it has already exploded and does not go off again.
  EXPECT_TRUE(second.Exploded());
  EXPECT_EQ(ActiveEffects("Boom"), 2) << "two blasts, not three";
  EXPECT_EQ(Health(enemy), 80);
  EXPECT_EQ(Health(hero), 92);
  tw.Step();
  std::vector<ExplodingBarrel*> left;
  tw->FindObjectsByType(left);
  EXPECT_TRUE(left.empty());
}

TEST_F(ExplodingBarrelTrapTest, ABurningFirePitSetsTheBarrelOffWithTheFireVariant) {
  FirePitTrapGameSettings pitEnemy, pitPlayer;
  pitEnemy.colliderTag = "Enemy";
  pitPlayer.colliderTag = "Player";
  *pitPlayer.trapData = {0.5f, 2.0f, 1.0f, 3};
  // The pit must not wake before its settings, mask and trigger checkers are assigned, hence the
  // construction bracket.
  tw->BeginConstruction();
  Engine::GameObject& root = tw.Create("FirePit");
  auto& pit = root.AddComponent<FirePitTrapBehaviour>();
  pit.enemySettings = &pitEnemy;
  pit.playerSettings = &pitPlayer;
  pit.collidableTrapMask = 1 << kTrapLayer;
  pit.damageSystem = &damage;
  auto& box = root.AddComponent<Engine::BoxCollider>();
  box.isTrigger = true;
  // The box ends at x = 1. The barrel at 0.3 is inside it; the enemy at 1.2 is not, but is only
  // 0.9 from the barrel.
  box.size = {2, 1, 2};
  pit.triggerCheckers.push_back(&root.AddComponent<TriggerChecker>());
  tw->EndConstruction();

  Engine::Ref<ExplodingBarrel> barrel(&Barrel({0.3f, 0, 0}));
  TestEntity& enemy = Entity("Enemy", "Enemy", {1.2f, 0, 0});  // in the blast, outside the pit
  // The barrel is destroyed during these steps, so the condition asks the Ref and not a plain
  // reference.
  ASSERT_TRUE(tw.RunUntil([&] { return !barrel; }, 1.0));
  EXPECT_EQ(ActiveEffects("FireBoom"), 1);
  EXPECT_EQ(ActiveEffects("Boom"), 0);
  // A loss of 20 where an ordinary blast costs 10 shows that the fire multiplier was applied.
  EXPECT_EQ(Health(enemy), 80);
}

// The base's authored animation: "Rise" shows the model barrel, "Holding" creates the real one;
// "Spawn" starts over.
std::shared_ptr<Engine::AnimatorController> BaseController() {
  auto c = std::make_shared<Engine::AnimatorController>("BarrelBase");
  c->AddTrigger("Spawn");
  c->AddState("Rise", 0.25f);
  c->AddState("Holding", 1.0f, true);
  // Exit time 1 leaves Rise when its 0.25 s have played through. The way back needs the Spawn
  // trigger, so Holding lasts until a new barrel is due.
  c->AddTransition("Rise", "Holding").ExitTime(1.0f);
  c->AddTransition("Holding", "Rise").If("Spawn");
  return c;
}

TEST_F(ExplodingBarrelTrapTest, TheBaseBringsTheFirstBarrelThenANewOneACooldownAfterEachBlast) {
  playerSide.trapData->barrelRespawnCooldownAfterExplosion = 5.0f;
  // The animator's first state calls on the base, so nothing may wake until the template, model
  // barrel, hole and animator are all connected.
  tw->BeginConstruction();
  Engine::GameObject& root = tw.Create("BarrelTrap");
  root.transform().SetPosition({2, 0, 1});
  auto& base = root.AddComponent<ExplodingBarrelTrapBehaviour>();
  base.playerSettings = &playerSide;
  base.enemySettings = &enemySide;
  base.barrelTemplate = BarrelTemplate();
  base.visualBarrel = &tw->CreateGameObject("VisualBarrel", &root.transform());
  base.visualBarrel->SetActive(false);
  auto& hole = tw->CreateGameObject("Hole", &root.transform()).AddComponent<Engine::BoxCollider>();
  hole.SetEnabled(false);
  base.holeCollider = &hole;
  auto& animator = root.AddComponent<Engine::Animator>(BaseController());
  animator.AddBehaviour<TurnOnVisualBarrelState>("Rise");
  animator.AddBehaviour<InstantiateBarrelState>("Holding");
  base.trapAnimator = &animator;
  tw->EndConstruction();

  tw.Step();
  EXPECT_TRUE(base.visualBarrel->activeSelf()) << "the model barrel shows first";
  EXPECT_EQ(base.spawnedBarrel(), nullptr);
  // 0.3 s outlasts the 0.25 s of Rise, so Holding has been entered and has created the barrel.
  tw.RunFor(0.3);
  ExplodingBarrel* first = base.spawnedBarrel();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().position(), Vector3(2, 0, 1));
  EXPECT_FALSE(base.visualBarrel->activeSelf());
  EXPECT_FALSE(hole.enabled());
  // The first barrel is destroyed by its blast, and the allocator may put the next one at the same
  // address: instance ids, never reused, tell a new barrel from the old.
  const int32_t firstId = first->GetInstanceID();

  first->TriggerExplosion(false);
  const float blown = TimeSystem::CurrentTime;
  EXPECT_TRUE(base.needNewBarrel());
  EXPECT_FLOAT_EQ(base.timeToNextBarrel(), blown + 5.0f);
  // A cooldown of 5 s is 80 steps. After 79 the base is still waiting; the 80th clears the request
  // and opens the hole, and the model barrel shows one step later, once the animator has entered
  // Rise.
  tw.Step(79);
  EXPECT_TRUE(base.needNewBarrel());
  EXPECT_FALSE(hole.enabled());
  tw.Step();
  EXPECT_FALSE(base.needNewBarrel());
  EXPECT_TRUE(hole.enabled()) << "open from the start of the spawn animation";
  tw.Step();
  EXPECT_TRUE(base.visualBarrel->activeSelf());
  tw.RunFor(0.3);
  ExplodingBarrel* second = base.spawnedBarrel();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstId);
  EXPECT_FALSE(hole.enabled());

  // Replacing the trap destroys the base; its barrel goes with it, lit or not.
  second->ActivateBarrel();
  Engine::Destroy(root);
  // The barrel is marked within the Destroy call on the base, so second is read here before a step
  // can free it.
  EXPECT_TRUE(second->isDestroyed());
}

}  // namespace
}  // namespace Pitfray::Testing
