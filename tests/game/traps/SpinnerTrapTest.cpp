/*
 * Checks how a rotating trap turns and what it does to whoever touches it: damage, knockback, hit
 * reaction and hit effect. Most tests hand OnContact a Collision made by Touch, which leaves
 * physics out and fixes the direction of the push by where the entity stands relative to the
 * spinner at the origin. The last test uses a real body and a still arm to show that a lasting
 * contact counts once. The two settings records differ in damage and force, so the results reveal
 * which one was applied.
 */
#include "TrapKindFixture.h"
#include "game/combat/CollisionChecker.h"
#include "game/traps/SpinnerTrapBehaviour.h"
#include "game/traps/SpinnerTrapGameSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"

namespace Pitfray::Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// The spinner keeps pointers to both settings records, which is why they are members and outlive
// each test's body.
class SpinnerTrapTest : public TrapKindFixture {
 protected:
  void SetUp() override {
    TrapKindFixture::SetUp();
    enemySide.colliderTag = "Enemy";
    enemySide.trapData->damage = 15;
    enemySide.trapData->knockbackForce = 12;
    playerSide.colliderTag = "Player";
    playerSide.trapData->damage = 5;
    playerSide.trapData->knockbackForce = 4;
  }

  // A spinner at the origin: an arm on the pivot (a box collider with its relay) and two gears.
  SpinnerTrapBehaviour& Spinner(float speed = 90.0f) {
    // The spinner's references to its settings, pivot, arm relay and gears are set before
    // EndConstruction, so it is complete when construction finishes.
    tw->BeginConstruction();
    Engine::GameObject& root = tw.Create("Spinner");
    auto& spinner = root.AddComponent<SpinnerTrapBehaviour>();
    spinner.trapRotationSpeed = speed;
    spinner.enemySettings = &enemySide;
    spinner.playerSettings = &playerSide;
    spinner.damageSystem = &damage;
    spinner.spinnerHitParticle = Effect("SpinnerHit");
    Engine::GameObject& pivot = tw->CreateGameObject("Pivot", &root.transform());
    spinner.pivotTransform = &pivot.transform();
    Engine::GameObject& arm = tw->CreateGameObject("Arm", &pivot.transform());
    auto& box = arm.AddComponent<Engine::BoxCollider>();
    box.size = {3.0f, 1.0f, 0.4f};
    box.movedByCode = true;
    spinner.collisionChecker.push_back(&arm.AddComponent<CollisionChecker>());
    // Two gears let the rotation test show that the whole list is turned and not just its first
    // entry.
    for (int i = 0; i < 2; ++i)
      spinner.gearTransforms.push_back(&tw->CreateGameObject("Gear", &root.transform()).transform());
    tw->EndConstruction();
    return spinner;
  }
  // Fills in only the collider and the object, so what these tests see cannot rest on contact
  // points or normals. The pointers refer to the entity, which must outlive the returned value.
  static Engine::Collision Touch(TestEntity& e) {
    Engine::Collision c;
    c.collider = &ColliderOf(e);
    c.gameObject = &e.gameObject();
    return c;
  }

  SpinnerTrapGameSettings enemySide, playerSide;
};

TEST_F(SpinnerTrapTest, TheArmTurnsBySpeedTimesFrameTimeAndTheGearsTheOtherWay) {
  SpinnerTrapBehaviour& spinner = Spinner();
  // At 90 degrees a second, a 0.1 s frame turns the arm by 9 degrees and the gears by -9; the
  // second step adds up to 18.
  clock->step = 0.1f;
  tw.Step();
  EXPECT_EQ(spinner.pivotTransform->localRotation(), Quaternion::Euler(0, 9, 0));
  for (auto* gear : spinner.gearTransforms) EXPECT_EQ(gear->localRotation(), Quaternion::Euler(0, -9, 0));
  tw.Step();
  EXPECT_EQ(spinner.pivotTransform->localRotation(), Quaternion::Euler(0, 18, 0));
}

TEST_F(SpinnerTrapTest, EveryContactPushesAndReactsButTheInvincibilityWindowLimitsTheDamage) {
  SpinnerTrapBehaviour& spinner = Spinner();
  TestEntity& enemy = Entity("Enemy", "Enemy", {2, 0, 0}, /*invincible=*/0.5f);
  tw.Step();

  spinner.OnContact(Touch(enemy));
  EXPECT_EQ(Health(enemy), 85);
  // The push runs from the spinner's position to the entity's: from the origin to (2, 0, 0) gives
  // direction (1, 0, 0), times a force of 12.
  EXPECT_EQ(enemy.movement->externalForce(), Vector3(12, 0, 0));
  EXPECT_EQ(enemy.hits, 1);
  EXPECT_EQ(enemy.lastHitDamage, 15);
  EXPECT_EQ(enemy.lastHitFrom, Vector3::zero());
  EXPECT_EQ(ActiveEffects("SpinnerHit"), 1);

  enemy.movement->SetExternalForceMultiplier(1.0f);  // the first push gone
  // One frame is far shorter than the 0.5 s window, so the second contact falls inside it: health
  // stays at 85 while push, reaction and effect repeat.
  tw.Step();
  spinner.OnContact(Touch(enemy));
  EXPECT_EQ(Health(enemy), 85) << "inside the window";
  EXPECT_EQ(enemy.movement->externalForce(), Vector3(12, 0, 0)) << "pushed all the same";
  EXPECT_EQ(enemy.hits, 2);
  EXPECT_EQ(ActiveEffects("SpinnerHit"), 2);
}

TEST_F(SpinnerTrapTest, ThePlayerIsHitWithItsOwnRecordAndWithoutAHitReaction) {
  SpinnerTrapBehaviour& spinner = Spinner();
  TestEntity& hero = Entity("Player", "Player", {0, 0, -1});
  tw.Step();
  spinner.OnContact(Touch(hero));
  EXPECT_EQ(Health(hero), 95);
  // At distance 1 the player gets the full force of 4, just as the enemy at distance 2 got its
  // full 12, so distance does not scale the push.
  EXPECT_EQ(hero.movement->externalForce(), Vector3(0, 0, -4));
  EXPECT_EQ(hero.hits, 0);
}

TEST_F(SpinnerTrapTest, TheEnemyTagIsTestedFirstAndOtherTagsAreIgnored) {
  // With the same tag in both records either branch could match. Health 85 and one hit reaction
  // show the enemy record was used; the player's would leave 95 and no reaction.
  playerSide.colliderTag = "Enemy";  // an object "carrying both"
  SpinnerTrapBehaviour& spinner = Spinner();
  TestEntity& both = Entity("Both", "Enemy", {2, 0, 0});
  TestEntity& other = Entity("Crate", "Untagged", {-2, 0, 0});
  tw.Step();
  spinner.OnContact(Touch(both));
  spinner.OnContact(Touch(other));
  EXPECT_EQ(Health(both), 85);
  EXPECT_EQ(both.hits, 1);
  EXPECT_EQ(Health(other), 100);
  EXPECT_EQ(other.movement->externalForce(), Vector3::zero());
}

TEST_F(SpinnerTrapTest, AnEnemyTaggedObjectWithoutAnEntityWarnsAndTakesNothing) {
  SpinnerTrapBehaviour& spinner = Spinner();
  Engine::GameObject& prop = tw.Create("Prop");
  // The tag matches the enemy record, but there is no movement component to push, so the contact
  // ends in a warning before any effect is spawned.
  prop.tag = "Enemy";
  auto& collider = prop.AddComponent<Engine::SphereCollider>();
  tw.Step();
  // The capture has to exist before OnContact, since it is what collects the warning.
  Engine::Debug::Capture capture;
  Engine::Collision c;
  c.collider = &collider;
  spinner.OnContact(c);
  EXPECT_TRUE(capture.Contains("Missing <b>Movement Component!</b>"));
  EXPECT_EQ(ActiveEffects("SpinnerHit"), 0);
}

TEST_F(SpinnerTrapTest, OnlyANewCollisionHitsAgain) {
  // With speed 0 the arm cannot sweep into or away from the enemy, so only the enemy's own
  // movement starts and ends contacts.
  SpinnerTrapBehaviour& spinner = Spinner(/*speed=*/0.0f);
  TestEntity& enemy = Entity("Enemy", "Enemy", {0, 0, 2}, 0.0f, /*body=*/true, 0.3f);
  auto& pusher = enemy.gameObject().AddComponent<Pusher>();
  pusher.velocity = {0, 0, -2};  // walks into the arm and keeps leaning on it
  // The arm's face is at z = 0.2 and the body's radius is 0.3, so the centre meets it near z =
  // 0.5. From z = 2 at speed 2 that takes about 0.75 s, leaving more than a second of steady
  // leaning.
  tw.RunFor(2.0);
  EXPECT_EQ(enemy.hits, 1);
  EXPECT_EQ(Health(enemy), 85) << "no invincibility, yet one hit while the contact lasts";

  pusher.velocity = {0, 0, 3};  // away, then back in: a new collision
  // Moving off at 3 for 0.6 s opens a gap of up to 1.8 units, enough to end the contact; 1.5 s
  // back at the same speed is ample to close it again.
  tw.RunFor(0.6);
  pusher.velocity = {0, 0, -3};
  tw.RunFor(1.5);
  EXPECT_EQ(enemy.hits, 2);
  EXPECT_EQ(Health(enemy), 70);
  (void)spinner;
}

}  // namespace
}  // namespace Pitfray::Testing
