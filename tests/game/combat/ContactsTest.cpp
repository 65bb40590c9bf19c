/*
 * Checks what happens when bodies touch: walls that turn a knockback round, and checkers that pass
 * contacts on to callbacks. Mover builds a body driven purely by its external force, and Wall puts
 * a bouncer in its way; stepping the world then lets physics report the contact. The relay test
 * uses a bare ball instead and moves it by hand into a trigger and against a solid block, logging
 * what the callbacks receive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatFixture.h"
#include "game/combat/CollisionChecker.h"
#include "game/combat/CollisionExtensions.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/TriggerChecker.h"
#include "game/combat/WallBouncer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

// Moves its body through its MovementComponent every physics step, with no own movement: what
// an enemy does while it is being knocked back.
class KnockedBack : public Engine::Component {
 protected:
  // With zero own movement the external force alone moves the body, and it has to be applied in
  // each physics step to carry on.
  void FixedUpdate() override {
    GetComponent<MovementComponent>()->UpdateMovementVelocity(Vector3::zero(), 0.0f);
  }
};

class ContactsTest : public ::testing::Test {
 protected:
  // The matrix is shared by the whole process, so a change to it must not reach the next test.
  void TearDown() override { Engine::Physics::ResetLayerCollisionMatrix(); }

  MovementComponent& Mover(const std::string& tag, Vector3 at) {
    auto& go = tw.Create("Mover");
    go.tag = tag;
    go.transform().SetPosition(at);
    auto& body = go.AddComponent<Engine::Rigidbody>();
    go.AddComponent<Engine::SphereCollider>().radius = 0.5f;
    auto& movement = go.AddComponent<MovementComponent>();
    // The movement drives the body through this pointer, so it is set before a step can run
    // KnockedBack.
    movement.myRigidBody = &body;
    go.AddComponent<KnockedBack>();
    return movement;
  }
  // A wall along z at x = 5, facing along x; its forward axis is +x, or -x when `flipped`.
  WallBouncer& Wall(bool trigger, bool flipped = false) {
    auto& go = tw.Create("Wall");
    go.transform().SetPosition({5, 0, 0});
    // A quarter turn lays the box's 20 units along z and its 1 unit of thickness along x, so the
    // wall fills x from 4.5 to 5.5. Turning the other way gives the same shape with the forward
    // axis reversed.
    go.transform().SetRotation(Engine::Quaternion::Euler(0, flipped ? -90.0f : 90.0f, 0));
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.size = {20, 1, 1};
    box.isTrigger = trigger;
    auto& wall = go.AddComponent<WallBouncer>();
    wall.enemyTag.SetConstant("Enemy");
    wall.moveableTrapTag.SetConstant("MoveableTrap");
    return wall;
  }

  TestWorld tw;
};

struct BounceCase {
  const char* tag;
  bool trigger;
  bool flipped;
};
// GoogleTest finds this by its name and argument type and uses it to describe a failing case,
// instead of dumping the struct's bytes.
void PrintTo(const BounceCase& c, std::ostream* os) {
  *os << c.tag << (c.trigger ? ", trigger wall" : ", solid wall")
      << (c.flipped ? ", forward -x" : ", forward +x");
}
class WallBounceTest : public ContactsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(WallBounceTest, AKnockedBackBodyBouncesOffTheWall) {
  const BounceCase c = GetParam();
  Wall(c.trigger, c.flipped);
  MovementComponent& m = Mover(c.tag, {0, 0, 0});
  m.AddExternalForce({10, 0, 0}, 2.0f);
  float furthest = 0;
  for (int i = 0; i < 60; ++i) {
    tw.Step();
    // The body turns round on the way, so the peak has to be kept as it goes; the last position
    // alone would not show how far it got.
    furthest = std::max(furthest, m.transform().position().x);
  }
  // A solid wall could stop the body without touching the force, so the sign of the force is what
  // proves a bounce.
  EXPECT_LT(m.externalForce().x, 0.0f) << "the force was reflected";
  // A trigger wall does not hold the body back, so it may sink in past the face at 4.5, but it has
  // to turn before the wall's middle at 5.
  EXPECT_LT(furthest, 5.0f);
  EXPECT_LT(m.transform().position().x, furthest - 1.0f) << "and carries the body back";
  // A head-on hit must come straight back, without a push along the wall.
  EXPECT_NEAR(m.transform().position().z, 0.0f, 1e-3f);
}

// Both tags meet a solid and a trigger wall. The body arrives from the -x side each time, so the
// two facings check that the bounce works with the wall's forward axis pointing away from the body
// or towards it.
INSTANTIATE_TEST_SUITE_P(Walls, WallBounceTest,
                         ::testing::Values(BounceCase{"Enemy", false, false},
                                           BounceCase{"Enemy", true, false},
                                           BounceCase{"MoveableTrap", false, true},
                                           BounceCase{"MoveableTrap", true, true}));

TEST_F(ContactsTest, UntaggedBodiesAreNotBounced) {
  Wall(false);
  MovementComponent& m = Mover("Player", {0, 0, 0});
  m.AddExternalForce({10, 0, 0}, 2.0f);
  tw.Step(60);
  EXPECT_GT(m.externalForce().x, 0.0f);
  // The face is at 4.5 and the sphere's radius is 0.5, so its centre rests at 4.0. The force goes
  // on pushing, since an untagged body is stopped but not reflected.
  EXPECT_NEAR(m.transform().position().x, 4.0f, 0.1f) << "stopped at the wall's face";
}

TEST_F(ContactsTest, RelaysForwardContactsOnlyOnceInitialised) {
  auto& pit = tw.Create("Pit");
  auto& volume = pit.AddComponent<Engine::BoxCollider>();
  // The pit reaches from -1 to 1 along x, so the ball of radius 0.5 is well clear of it at x = -3.
  volume.size = {2, 1, 2};
  volume.isTrigger = true;
  auto& trigger = pit.AddComponent<TriggerChecker>();

  auto& block = tw.Create("Spinner");
  block.transform().SetPosition({0, 0, 6});
  block.AddComponent<Engine::BoxCollider>().size = {2, 1, 2};
  auto& collision = block.AddComponent<CollisionChecker>();

  auto& ball = tw.Create("Ball");
  ball.tag = "Enemy";
  ball.transform().SetPosition({-3, 0, 0});
  auto& body = ball.AddComponent<Engine::Rigidbody>();
  ball.AddComponent<Engine::SphereCollider>().radius = 0.5f;

  std::vector<std::string> log;
  // Clears the velocity so the ball stays where it is put, then runs three frames so that physics
  // notices the overlap or its end.
  auto moveTo = [&](Vector3 at) {
    ball.transform().SetPosition(at);
    body.SetVelocity(Vector3::zero());
    tw.Step(3);
  };
  moveTo({0, 0, 0});  // never initialised: nothing happens
  moveTo({-3, 0, 0});
  // Starts 0.1 short of the block, whose near face is at z = 5 (4.4 plus the radius is 4.9). At
  // speed 5 the gap closes in 0.02 s, well within the ten frames, so the contact comes from real
  // movement.
  ball.transform().SetPosition({0, 0, 4.4f});
  body.SetVelocity({0, 0, 5});
  tw.Step(10);
  moveTo({-3, 0, 0});
  EXPECT_TRUE(log.empty());

  trigger.InitializeChecker(
      [&](Engine::Collider& c) { log.push_back("first enter " + c.gameObject().Name()); }, nullptr);
  // A second call replaces the callbacks of the first. Had both been kept, the log would also hold
  // "first enter Ball".
  trigger.InitializeChecker([&](Engine::Collider& c) { log.push_back("enter " + c.gameObject().Name()); },
                            [&](Engine::Collider& c) { log.push_back("exit " + c.gameObject().Name()); });
  collision.InitializeChecker([&](const Engine::Collision& c) {
    log.push_back(std::string("hit ") + (CollisionExtensions::CompareTag(c, "Enemy") ? "enemy" : "other"));
  });
  moveTo({0, 0, 0});
  moveTo({-3, 0, 0});
  ball.transform().SetPosition({0, 0, 4.4f});
  body.SetVelocity({0, 0, 5});
  tw.Step(10);
  // The whole log is compared, so it also shows that three frames inside the pit give one enter
  // and not one per frame.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Ball", "exit Ball", "hit enemy"}));
}

}  // namespace
}  // namespace Pitfray::Testing
