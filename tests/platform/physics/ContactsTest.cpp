/*
 * Plays small scenes through the physics engine and checks which contact callbacks arrive, at
 * which objects and how often. The fixture's helpers create objects whose callbacks end up as
 * lines in a shared log, such as "Ball hit Wall" for a collision or "Zone enter Ball" for a
 * trigger, and the tests count those lines after stepping the world. The counts are running totals
 * within a test, so a second touch is expected as 2 unless the log was cleared. Objects move by a
 * Pusher's velocity, by writing their transform, or with a parent.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PhysicsFixture.h"
#include "platform/engine/Debug.h"

namespace Pitfray::Testing {
namespace {

using Engine::BoxCollider;
using Engine::CapsuleCollider;
using Engine::Collider;
using Engine::GameObject;
using Engine::PhysicsBodyKind;
using Engine::Quaternion;
using Engine::Rigidbody;
using Engine::SphereCollider;
using Engine::Vector3;

// ---------------------------------------------------------------------------------------------
// Triggers: one enter and one exit for each side, whatever the shape passing through.

enum class Shape { Sphere, Capsule, Box };
class TriggerPassTest : public PhysicsTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(TriggerPassTest, EntersOnceAndExitsOnceOnBothSides) {
  Wall("Zone", {0, 0, 0}, {1, 1, 1}, /*trigger=*/true);
  GameObject& mover = Object("Mover", {-3, 0, 0});
  mover.AddComponent<Rigidbody>();
  switch (GetParam()) {
    case Shape::Sphere:
      mover.AddComponent<SphereCollider>().radius = 0.3f;
      break;
    case Shape::Capsule:
      mover.AddComponent<CapsuleCollider>().radius = 0.3f;
      break;
    case Shape::Box:
      mover.AddComponent<BoxCollider>().size = {0.6f, 1, 0.6f};
      break;
  }
  mover.AddComponent<Pusher>().velocity = {5, 0, 0};

  tw.RunFor(0.5);  // reaches the zone: its edge at x = -0.8 after 0.44 s
  EXPECT_EQ(Count("Zone enter Mover"), 1) << Log();
  EXPECT_EQ(Count("Mover enter Zone"), 1);
  // After 0.5 s the mover's centre is at x = -0.5, still inside the zone, so an exit here would be
  // premature.
  EXPECT_EQ(CountPrefix("Zone exit"), 0);
  // The trailing edge leaves at x = 0.8, which is 0.76 s after the start. At 1.5 s an unhindered
  // mover is at x = 4.5.
  tw.RunFor(1.0);  // through and out
  EXPECT_EQ(Count("Zone exit Mover"), 1) << Log();
  EXPECT_EQ(Count("Mover exit Zone"), 1);
  EXPECT_EQ(Count("Zone enter Mover"), 1);
  EXPECT_EQ(CountPrefix("Mover hit"), 0) << "a trigger makes no collision";
  EXPECT_GT(mover.transform().position().x, 1.0f) << "a trigger does not stop anything";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerPassTest,
                         ::testing::Values(Shape::Sphere, Shape::Capsule, Shape::Box));

// ---------------------------------------------------------------------------------------------
// Collisions

TEST_F(PhysicsTest, DynamicBodyIsStoppedByStaticWallAndBothSidesHearOneEnter) {
  Wall("Wall", {2, 0, 0}, {1, 1, 4});
  GameObject& ball = Ball("Ball", {0, 0.7f, 0}, {3, 0, 0});
  tw.RunFor(2.0);

  // The wall's face is at x = 1.5, the ball's radius 0.5; Box2D allows a sliver of overlap.
  EXPECT_NEAR(ball.transform().position().x, 1.0f, 0.02f);
  EXPECT_FLOAT_EQ(ball.transform().position().y, 0.7f) << "heights are kept, not simulated";
  EXPECT_EQ(Count("Ball hit Wall"), 1) << Log();
  EXPECT_EQ(Count("Wall hit Ball"), 1);
  // Solid shapes report hits, never trigger enters, so the two kinds of callback must not mix.
  EXPECT_EQ(CountPrefix("Ball enter"), 0);

  const auto& seenByBall = ball.GetComponent<ContactRecorder>()->lastCollision;
  ASSERT_GE(seenByBall.contactCount, 1);
  EXPECT_EQ(seenByBall.gameObject->Name(), "Wall");
  // The wall has a collider but no rigid body, so the ball is given null here, while the wall is
  // given the ball's body further down.
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_EQ(seenByBall.GetContact(0).normal, Vector3(-1, 0, 0)) << "out of the wall, toward the ball";
  EXPECT_NEAR(seenByBall.GetContact(0).point.x, 1.5f, 0.02f);
  // The other side's velocity minus one's own: 0 - 3 = -3 for the ball, and 3 - 0 = 3 for the
  // wall. It is the speed before the impact, not after the ball was stopped.
  EXPECT_NEAR(seenByBall.relativeVelocity.x, -3.0f, 1e-4f);
  // The wall was created before the ball, so the first collider found is the wall's.
  const auto& seenByWall =
      tw->FindFirstObjectByType<Collider>()->GetComponent<ContactRecorder>()->lastCollision;
  EXPECT_EQ(seenByWall.GetContact(0).normal, Vector3(1, 0, 0));
  EXPECT_EQ(seenByWall.rigidbody, ball.GetComponent<Rigidbody>());
  EXPECT_NEAR(seenByWall.relativeVelocity.x, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, BoxYawTurnsItsFootprint) {
  // A long thin wall along x; turned by 90 degrees it lies along z, across the ball's path.
  GameObject& wall = Wall("Wall", {2, 0, 0}, {4, 1, 0.2f});
  Ball("Ball", {0, 0, 0}, {3, 0, 0});
  tw.RunFor(0.4);
  EXPECT_EQ(Count("Ball hit Wall"), 1) << "unturned, the wall's end at x = 0 is in the way";

  // Starts the second half afresh in another lane at z = 3, so neither old log lines nor the first
  // ball can affect the counts.
  log.clear();
  Engine::Destroy(wall);
  Wall("Turned", {2, 0, 3}, {4, 1, 0.2f}).transform().SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject& ball2 = Ball("Ball2", {0, 0, 3}, {3, 0, 0});
  tw.RunFor(1.5);
  EXPECT_EQ(Count("Ball2 hit Turned"), 1) << Log();
  // The turned wall is 0.2 thick across the path, so its face is at x = 1.9 and a ball of radius
  // 0.5 stops at 1.4. Had the rotation been ignored, the wall would reach back to x = 0, where the
  // ball starts.
  EXPECT_NEAR(ball2.transform().position().x, 2.0f - 0.1f - 0.5f, 0.02f);
}

// ---------------------------------------------------------------------------------------------
// Child colliders

TEST_F(PhysicsTest, ChildFixtureCollisionReachesChildAndBodyObjectsOnce) {
  Wall("Wall", {3, 0, 0}, {1, 1, 4});
  GameObject& root = Object("Root", {0, 0, 0});
  auto& rb = root.AddComponent<Rigidbody>();
  root.AddComponent<Pusher>().velocity = {3, 0, 0};
  // The child has no rigid body of its own, so its sphere belongs to the root's body and is what
  // touches the wall. The root itself has no collider.
  GameObject& child = Object("Child", {1, 0, 0}, &root.transform());
  child.AddComponent<SphereCollider>().radius = 0.5f;
  tw.RunFor(1.5);

  auto* collider = child.GetComponent<SphereCollider>();
  EXPECT_EQ(collider->attachedRigidbody(), &rb);
  EXPECT_EQ(collider->bodyKind(), PhysicsBodyKind::Dynamic) << "a fixture of the root's body";
  // The wall's face is at x = 2.5 and the sphere's radius is 0.5, so the child stops at 2.0 and
  // the root, one unit behind it, at 1.0.
  EXPECT_NEAR(root.transform().position().x, 1.0f, 0.02f) << "the child's sphere stops the root";
  EXPECT_EQ(Count("Child hit Wall"), 1) << Log();
  EXPECT_EQ(Count("Root hit Wall"), 1);
  EXPECT_EQ(Count("Wall hit Child"), 1) << "the wall hears one enter, about the child's collider";
  const auto& seenByWall =
      tw->FindFirstObjectByType<BoxCollider>()->GetComponent<ContactRecorder>()->lastCollision;
  // The collision names the child's collider, but the rigid body and transform are those of the
  // root that carries it.
  EXPECT_EQ(seenByWall.collider, collider);
  EXPECT_EQ(seenByWall.rigidbody, &rb);
  EXPECT_EQ(seenByWall.transform, &root.transform());
}

TEST_F(PhysicsTest, ChildTriggerReachesOnlyItsOwnObject) {
  Wall("Zone", {2, 0, 0}, {1, 1, 1}, /*trigger=*/true);
  GameObject& root = Object("Root", {0, 0, 0});
  root.AddComponent<Rigidbody>();
  root.AddComponent<SphereCollider>().radius = 0.2f;
  root.AddComponent<Pusher>().velocity = {2, 0, 0};
  GameObject& sensor = Object("Sensor", {0, 0, 0.5f}, &root.transform());
  auto& s = sensor.AddComponent<SphereCollider>();
  s.radius = 0.3f;
  s.isTrigger = true;
  // The sensor reaches the zone after 0.6 s and the root's sphere after 0.65 s. At 1.0 s both are
  // at x = 2, inside the zone, so each has entered and neither has left.
  tw.RunFor(1.0);

  EXPECT_EQ(Count("Sensor enter Zone"), 1) << Log();
  EXPECT_EQ(Count("Root enter Zone"), 1) << "the root's own collider entered too";
  EXPECT_EQ(Count("Zone enter Sensor"), 1);
  EXPECT_EQ(Count("Zone enter Root"), 1);
  // The two spheres are 0.5 apart with radii 0.2 and 0.3, so they touch from the start and would
  // report each other if they were not parts of one body.
  EXPECT_EQ(CountPrefix("Sensor enter Root"), 0) << "parts of one body never meet";
}

// A held weapon on a spinning holder: it moves relative to its body, so it gets a kinematic
// body of its own and sweeps round, still reporting its rigid body as the player's.
TEST_F(PhysicsTest, ChildSpinningAroundItsBodyFollowsItsTransform) {
  class Spin : public Engine::Component {
   protected:
    // One full turn per second, scaled by the frame time so that the angle does not depend on the
    // frame rate.
    void Update() override { transform().Rotate({0, 360.0f * Engine::Time::deltaTime(), 0}); }
  };
  GameObject& player = Object("Player", {0, 0, 0});
  auto& rb = player.AddComponent<Rigidbody>();
  player.AddComponent<SphereCollider>().radius = 0.3f;
  GameObject& holder = tw->CreateGameObject("Holder", &player.transform());
  holder.AddComponent<Spin>();
  GameObject& weapon = Object("Weapon", {0, 0, 1.5f}, &holder.transform());
  auto& blade = weapon.AddComponent<SphereCollider>();
  blade.radius = 0.2f;
  blade.isTrigger = true;
  Object("Enemy", {1.5f, 0, 0}).AddComponent<SphereCollider>().radius = 0.3f;  // a quarter turn on

  // Half a turn. The weapon starts at z = 1.5, meets the enemy at x = 1.5 after about 0.25 s and
  // ends at z = -1.5, so both the enter and the exit fall within this run.
  tw.RunFor(0.5);
  EXPECT_EQ(blade.bodyKind(), PhysicsBodyKind::Kinematic);
  EXPECT_EQ(blade.attachedRigidbody(), &rb);
  EXPECT_EQ(Count("Weapon enter Enemy"), 1) << Log();
  EXPECT_EQ(Count("Enemy enter Weapon"), 1);
  EXPECT_EQ(CountPrefix("Weapon enter Player"), 0);
  EXPECT_EQ(Count("Weapon exit Enemy"), 1) << "it swept past";
}

// ---------------------------------------------------------------------------------------------
// Colliders moved by code

class MovedByCodeTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MovedByCodeTest, KinematicTriggerMovedByCodeEntersStaticWall) {
  Wall("Wall", {2, 0, 0}, {0.5f, 1, 4});
  GameObject& weapon = Object("Weapon", {0, 0, 0});
  auto& c = weapon.AddComponent<SphereCollider>();
  c.radius = 0.25f;
  c.isTrigger = true;
  // With the flag set the collider is kinematic from the outset. Without it, it starts as static
  // and must become kinematic once it is seen to move, which the check after the loop confirms for
  // both.
  c.movedByCode = GetParam();
  tw.Step(2);
  EXPECT_EQ(c.bodyKind(), GetParam() ? PhysicsBodyKind::Kinematic : PhysicsBodyKind::Static);

  // Stops at the first enter, so the final position shows where contact was noticed. The limit of
  // 60 frames allows 3 units of travel, and a missed contact ends in a failed check, not an
  // endless loop.
  for (int i = 0; i < 60 && Count("Weapon enter Wall") == 0; ++i) {
    weapon.transform().Translate({0.05f, 0, 0});  // a thrown weapon places itself every frame
    tw.Step();
  }
  EXPECT_EQ(c.bodyKind(), PhysicsBodyKind::Kinematic);
  EXPECT_EQ(Count("Weapon enter Wall"), 1) << Log();
  EXPECT_EQ(Count("Wall enter Weapon"), 1);
  // The sphere's radius of 0.25 puts its centre at 1.5 on contact, after 30 frames of 0.05. The
  // tolerance allows three frames either way.
  EXPECT_NEAR(weapon.transform().position().x, 1.5f, 0.15f) << "when it reached the face at 1.75";
}

INSTANTIATE_TEST_SUITE_P(Flag, MovedByCodeTest, ::testing::Bool());

TEST_F(PhysicsTest, KinematicColliderPushesDynamicBodies) {
  GameObject& arm = Object("Arm", {0, 0, 0});
  arm.AddComponent<BoxCollider>().size = {0.4f, 1, 0.4f};
  GameObject& ball = Ball("Ball", {1, 0, 0});
  // With the pusher off, nothing but the arm sets the ball in motion.
  ball.GetComponent<Pusher>()->SetEnabled(false);
  tw.Step(2);
  for (int i = 0; i < 60; ++i) {
    arm.transform().Translate({0.05f, 0, 0});
    tw.Step();
  }
  EXPECT_EQ(Count("Ball hit Arm"), 1) << Log();
  // Touching, the centres are 0.2 + 0.5 = 0.7 apart. Asking for 0.6 allows a little overlap but
  // fails if the arm passes into the ball.
  EXPECT_GT(ball.transform().position().x, arm.transform().position().x + 0.6f) << "pushed ahead of the arm";
}

TEST_F(PhysicsTest, WritingPositionMovesDynamicBody) {
  Wall("Zone", {5, 0, 0}, {1, 1, 1}, /*trigger=*/true);
  GameObject& ball = Ball("Ball", {0, 0, 0});
  // Lets the body settle into the simulation first, so that the write below moves a body that is
  // already being simulated.
  tw.Step(3);
  ball.transform().SetPosition({5, 1, 0});
  tw.Step(3);
  EXPECT_EQ(Count("Ball enter Zone"), 1) << Log();
  // The written position has to win: the body must stay at 5 and not be put back to where the
  // simulation last had it.
  EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(ball.transform().position().y, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Enters are never repeated by changes that do not part the shapes

TEST_F(PhysicsTest, KinematicSwitchAndRebuiltShapeReportNoSecondEnter) {
  Wall("Wall", {2, 0, 0}, {1, 1, 4});
  GameObject& ball = Ball("Ball", {0, 0, 0}, {3, 0, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  // The ball covers the 1 unit to the wall in a third of a second and then keeps pressing against
  // it.
  tw.RunFor(1.0);
  ASSERT_EQ(Count("Ball hit Wall"), 1) << Log();

  // Box2D makes no contact between a kinematic and a static body, so the pair drops out here and
  // comes back when the ball is dynamic again. As the shapes never parted, that must not count as
  // a new enter.
  rb.SetIsKinematic(true);
  tw.RunFor(0.3);
  EXPECT_TRUE(rb.isKinematic());
  rb.SetIsKinematic(false);
  tw.RunFor(0.3);
  ball.GetComponent<SphereCollider>()->radius = 0.55f;  // re-created fixture
  tw.RunFor(0.3);
  EXPECT_EQ(Count("Ball hit Wall"), 1) << Log();
  EXPECT_EQ(Count("Wall hit Ball"), 1);

  // Parting and touching again is a new enter.
  ball.GetComponent<Pusher>()->velocity = {-3, 0, 0};
  // Half a second at speed 3 backs the ball off by 1.5 units; the next run is long enough to cover
  // that distance again and touch.
  tw.RunFor(0.5);
  ball.GetComponent<Pusher>()->velocity = {3, 0, 0};
  tw.RunFor(1.0);
  EXPECT_EQ(Count("Ball hit Wall"), 2) << Log();
}

TEST_F(PhysicsTest, KinematicBodyMakesNoCollisionWithStaticWallButStillTriggers) {
  Wall("Wall", {1, 0, 0}, {1, 1, 4});
  Wall("Zone", {1, 0, 3}, {1, 1, 1}, /*trigger=*/true);
  GameObject& mover = Object("Mover", {-1, 0, 0});
  mover.AddComponent<Rigidbody>().SetIsKinematic(true);
  mover.AddComponent<SphereCollider>().radius = 0.3f;
  tw.Step(2);
  // Forty moves of 0.05 carry the mover from x = -1 to x = 1, the very middle of the wall.
  for (int i = 0; i < 40; ++i) {
    mover.transform().Translate({0.05f, 0, 0});
    tw.Step();
  }
  EXPECT_EQ(CountPrefix("Mover hit"), 0) << Log();
  EXPECT_NEAR(mover.transform().position().x, 1.0f, 1e-4f) << "a kinematic body goes where it is put";
  // The same kinematic body placed in a trigger does report, so it is only the solid contact with
  // static shapes that is left out.
  mover.transform().SetPosition({1, 0, 3});
  tw.Step(2);
  EXPECT_EQ(Count("Mover enter Zone"), 1) << Log();
}

// ---------------------------------------------------------------------------------------------
// Leaving the simulation

enum class Removal { Deactivate, Destroy, DisableCollider };
// The three ways a shape can vanish while it is inside a zone; none of them counts as leaving it.
class RemovalTest : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalTest, ReportsNoExit) {
  Wall("Zone", {0, 0, 0}, {2, 1, 2}, /*trigger=*/true);
  GameObject& ball = Ball("Ball", {0, 0, 0});
  tw.Step(3);
  // An assertion, because the missing exit below would prove nothing if the ball had never
  // entered.
  ASSERT_EQ(Count("Zone enter Ball"), 1) << Log();

  switch (GetParam()) {
    case Removal::Deactivate:
      ball.SetActive(false);
      break;
    case Removal::Destroy:
      Engine::Destroy(ball);
      break;
    case Removal::DisableCollider:
      ball.GetComponent<SphereCollider>()->SetEnabled(false);
      break;
  }
  tw.Step(5);
  EXPECT_EQ(CountPrefix("Zone exit"), 0) << Log();
  EXPECT_EQ(CountPrefix("Ball exit"), 0);
  EXPECT_EQ(Engine::Physics::OverlapSphereAll({0, 0, 0}, 0.1f, -1, scratch), 1) << "only the zone is left";

  // A destroyed ball cannot come back, and the reference to it must not be used from here on.
  if (GetParam() == Removal::Destroy) return;
  // Coming back inside is a new enter.
  if (GetParam() == Removal::Deactivate)
    ball.SetActive(true);
  else
    ball.GetComponent<SphereCollider>()->SetEnabled(true);
  tw.Step(3);
  // The count includes the first enter, so 2 means that coming back gave exactly one more, even
  // though no exit was reported in between.
  EXPECT_EQ(Count("Zone enter Ball"), 2) << Log();
}

INSTANTIATE_TEST_SUITE_P(Ways, RemovalTest,
                         ::testing::Values(Removal::Deactivate, Removal::Destroy, Removal::DisableCollider));

// The parameter is false to deactivate the ball and true to destroy it.
class StaleCallbackTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StaleCallbackTest, CallbackRemovingAnObjectDropsItsQueuedCallbacks) {
  // One step brings the ball into two zones at once; the first zone to hear of it switches the
  // ball off (or destroys it), so the ball hears nothing after that, while the other zone still
  // hears its enter.
  GameObject& ball = Ball("Ball", {10, 0, 0});
  bool destroy = GetParam();
  for (const char* name : {"ZoneA", "ZoneB"}) {
    GameObject& zone = Wall(name, {0, 0, 0}, {2, 1, 2}, /*trigger=*/true);
    // Both zones get the same handler, so the test holds whichever of them is told first, and the
    // ball is removed a second time when the other one hears its enter.
    zone.GetComponent<ContactRecorder>()->onTriggerEnter = [&ball, destroy](Collider&) {
      if (destroy)
        Engine::Destroy(ball);
      else
        ball.SetActive(false);
    };
  }
  // The ball waits clear of both zones at x = 10 while everything is set up, so the move that
  // follows brings it into both within the same step.
  tw.Step(2);
  ball.transform().SetPosition({0, 0, 0});
  tw.Step(2);

  // The ball may be told before any zone is, so just the lines from the first zone onward are
  // checked. "Ball enter ZoneA" followed by "ZoneA enter Ball" passes; the other way round fails.
  auto firstZone =
      std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("Zone", 0) == 0; });
  ASSERT_NE(firstZone, log.end()) << Log();
  EXPECT_EQ(std::count_if(firstZone, log.end(), [](const std::string& s) { return s.rfind("Ball", 0) == 0; }),
            0)
      << Log();
  EXPECT_EQ(Count("ZoneA enter Ball"), 1) << Log();
  EXPECT_EQ(Count("ZoneB enter Ball"), 1);
}

INSTANTIATE_TEST_SUITE_P(DeactivateOrDestroy, StaleCallbackTest, ::testing::Bool());

TEST_F(PhysicsTest, ThrowingCallbackIsLoggedAndOthersStillHear) {
  Engine::Debug::Capture capture;
  Engine::Debug::SetQuiet(true);
  GameObject& zone = Wall("Zone", {0, 0, 0}, {2, 1, 2}, /*trigger=*/true);
  // The exception must stop at the physics code: it is logged under its message, the step goes on,
  // and the ball on the other side of the same contact still gets its callback.
  zone.GetComponent<ContactRecorder>()->onTriggerEnter = [](Collider&) { throw std::runtime_error("boom"); };
  Ball("Ball", {0, 0, 0});
  tw.Step(3);
  // The quiet setting is static, so it is put back before the test ends and does not silence later
  // ones.
  Engine::Debug::SetQuiet(false);
  EXPECT_EQ(std::count(capture.written().begin(), capture.written().end(), "Physics: boom"), 1);
  EXPECT_EQ(Count("Ball enter Zone"), 1) << Log();
}

TEST_F(PhysicsTest, ContactsReachDisabledComponentsOfActiveObjects) {
  GameObject& zone = Wall("Zone", {0, 0, 0}, {2, 1, 2}, /*trigger=*/true);
  // This disables the component that listens, not the collider. Its object stays active, so
  // contacts are still made and still delivered to it.
  zone.GetComponent<ContactRecorder>()->SetEnabled(false);
  Ball("Ball", {0, 0, 0});
  tw.Step(3);
  EXPECT_EQ(Count("Zone enter Ball"), 1) << Log();
}

// ---------------------------------------------------------------------------------------------
// Layers

struct LayerCase {
  int ballLayer, wallLayer;
  bool ignored;
};
class LayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTest, MatrixFiltersCollisionsAndTriggers) {
  // Two kinds of rule: a pair of different layers, and a layer that ignores itself.
  Engine::Physics::IgnoreLayerCollision(8, 9);
  Engine::Physics::IgnoreLayerCollision(10, 10);
  const LayerCase& p = GetParam();
  Wall("Wall", {2, 0, 0}, {1, 1, 4}).layer = p.wallLayer;
  Wall("Zone", {0, 0, 0}, {1, 1, 1}, /*trigger=*/true).layer = p.wallLayer;
  GameObject& ball = Ball("Ball", {0, 0, 0}, {3, 0, 0});
  // Layers are set after the objects are created but before the first step, so they are in force
  // when the ball, which starts inside the zone, is first tested against it.
  ball.layer = p.ballLayer;
  tw.RunFor(1.5);

  EXPECT_EQ(Count("Ball hit Wall"), p.ignored ? 0 : 1) << Log();
  EXPECT_EQ(Count("Ball enter Zone"), p.ignored ? 0 : 1);
  // At speed 3 for 1.5 s a ball that ignores the wall reaches x = 4.5, while a stopped one rests
  // at about 1.0, so 2.0 clearly separates the two.
  EXPECT_EQ(ball.transform().position().x > 2.0f, p.ignored);
}

// 9 with 8 repeats the first pair the other way round. 8 with 10 mixes two layers that each have a
// rule, but not one for each other, so they must still collide.
INSTANTIATE_TEST_SUITE_P(Pairs, LayerTest,
                         ::testing::Values(LayerCase{8, 9, true}, LayerCase{9, 8, true},
                                           LayerCase{8, 10, false}, LayerCase{10, 10, true},
                                           LayerCase{0, 0, false}));

TEST_F(PhysicsTest, LayerMatrixStaysSymmetric) {
  // Clears bit 7 for layer 3 alone. Layer 7 must then lose bit 3 as well, or the answer would
  // depend on the order in which a pair is asked about.
  Engine::Physics::SetLayerCollisionMask(3, ~(1u << 7));
  EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(7, 3));
  EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(3, 7));
  EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(3, 6));
  EXPECT_EQ(Engine::Physics::GetLayerCollisionMask(7) & (1u << 3), 0u);
}

// ---------------------------------------------------------------------------------------------
// Scenes

TEST_F(PhysicsTest, NewSceneStartsFromAnEmptySimulationAndKeepsSurvivors) {
  tw->RegisterScene("Next", [this](Engine::Scene& scene) {
    GameObject& zone = scene.CreateObject("NewZone");
    zone.AddComponent<ContactRecorder>(log);
    zone.AddComponent<BoxCollider>().isTrigger = true;
  });
  // Stands exactly where the next scene puts its zone, so a single overlap at the origin proves
  // that the old wall's shape is gone.
  Wall("OldWall", {0, 0, 0}, {1, 1, 1});
  // Kept away at z = 5 so that it does not count in the overlap query below.
  GameObject& keeper = Ball("Keeper", {0, 0, 5});
  Engine::DontDestroyOnLoad(keeper);
  tw.Step(2);
  tw->LoadScene("Next");
  tw.Step(2);

  EXPECT_EQ(Engine::Physics::OverlapSphereAll({0, 0, 0}, 0.1f, -1, scratch), 1);
  EXPECT_EQ(scratch[0]->gameObject().Name(), "NewZone");
  // Moving the survivor into the new zone shows that it has a working body in the new simulation
  // and can meet objects of the new scene.
  keeper.transform().SetPosition({0, 0, 0});
  tw.Step(2);
  EXPECT_EQ(Count("NewZone enter Keeper"), 1) << Log();
}

}  // namespace
}  // namespace Pitfray::Testing
