/*
 * Tests how rigid bodies move and what sphere overlap queries find. The body tests set velocities,
 * drag, constraints or shapes, step the world, and compare the transform with a value worked out
 * by hand. The overlap tests place colliders around a circle at the origin and check the returned
 * count and the buffer's contents, including layers, triggers and a buffer that is too small.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "PhysicsFixture.h"

namespace Pitfray::Testing {
namespace {

using Engine::BoxCollider;
using Engine::Collider;
using Engine::GameObject;
using Engine::Physics;
using Engine::Rigidbody;
using Engine::RigidbodyConstraints;
using Engine::SphereCollider;
using Engine::Vector3;

// ---------------------------------------------------------------------------------------------
// Rigid bodies

TEST_F(PhysicsTest, VelocityRoundTripsWithItsStoredVerticalPart) {
  GameObject& go = tw.Create("Body");
  go.transform().SetPosition({0, 2, 0});
  auto& rb = go.AddComponent<Rigidbody>();
  go.AddComponent<SphereCollider>();
  rb.SetVelocity({1, 4, -2});
  EXPECT_EQ(rb.velocity(), Vector3(1, 4, -2)) << "before the body is simulated";
  tw.Step(6);  // five physics steps: 0.1 s
  EXPECT_EQ(rb.velocity(), Vector3(1, 4, -2));
  Vector3 p = go.transform().position();
  // Five steps of 0.02 s at x velocity 1 make 0.1, and at z velocity -2 make -0.2.
  EXPECT_NEAR(p.x, 0.1f, 1e-4f);
  EXPECT_NEAR(p.z, -0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(p.y, 2.0f) << "the vertical part moves nothing";
  rb.SetVelocity({0, -1, 0});
  EXPECT_EQ(rb.velocity(), Vector3(0, -1, 0));

  // A kinematic body keeps what it is given but goes only where its transform is put.
  rb.SetIsKinematic(true);
  rb.SetVelocity({5, 0, 0});
  // Were the velocity applied, x would move by 5 * 0.1 = 0.5; the check below expects it still at
  // 0.1.
  tw.Step(6);
  EXPECT_EQ(rb.velocity(), Vector3(5, 0, 0));
  EXPECT_NEAR(go.transform().position().x, 0.1f, 1e-4f);
}

TEST_F(PhysicsTest, AngularVelocityTurnsYawClockwiseSeenFromAbove) {
  GameObject& go = tw.Create("Body");
  auto& rb = go.AddComponent<Rigidbody>();
  go.AddComponent<SphereCollider>();
  // Without drag the turn is exact: 1 rad/s for 0.5 s is 0.5 rad, about 28.65 degrees.
  rb.SetAngularDrag(0);
  rb.SetAngularVelocity({0, 1, 0});
  tw.Step(30);  // 25 steps: 0.5 s
  EXPECT_NEAR(go.transform().eulerAngles().y, 0.5f * Engine::Mathf::Rad2Deg, 0.01f);
  EXPECT_NEAR(rb.angularVelocity().y, 1.0f, 1e-4f);
  rb.SetAngularDrag(0.5f);
  tw.Step(6);
  // The decay over 0.1 s at drag 0.5 is exp(-0.05), about 0.951. The tolerance leaves room for
  // drag being applied step by step.
  EXPECT_NEAR(rb.angularVelocity().y, std::exp(-0.5f * 0.1f), 2e-3f) << "angular drag slows it";
}

TEST_F(PhysicsTest, FrozenRotationAndPositionHoldUnderImpact) {
  // A box struck off its centre turns unless its rotation is frozen.
  auto strike = [this](RigidbodyConstraints constraints) {
    GameObject& target = tw.Create("Target");
    // The offset in z gives the blow its lever arm: a unit box here spans z = 0.1 to 1.1, while
    // the striker travels along z = 0 and reaches 0.3 to either side, so it catches the box near
    // one corner.
    target.transform().SetPosition({2, 0, 0.6f});
    auto& rb = target.AddComponent<Rigidbody>();
    rb.SetConstraints(constraints);
    target.AddComponent<BoxCollider>();
    GameObject& striker = Ball("Striker", {0, 0, 0}, {6, 0, 0}, 0.3f);
    tw.RunFor(0.6);
    float yaw = target.transform().eulerAngles().y;
    Vector3 p = target.transform().position();
    // Yaw and position were copied out first. Removing both objects and stepping once clears the
    // space for the next strike, which uses the same places.
    Engine::Destroy(target);
    Engine::Destroy(striker);
    tw.Step();
    return std::pair{yaw, p};
  };
  auto [freeYaw, freePos] = strike(RigidbodyConstraints::None);
  // DeltaAngle folds the yaw into a signed angle, so a turn reported as 359 degrees counts as -1
  // and not as a large one.
  EXPECT_GT(std::fabs(Engine::Mathf::DeltaAngle(0, freeYaw)), 1.0f);
  EXPECT_GT(freePos.x, 2.05f);
  // Freezing rotation must not hold the position as well, so the box still has to be pushed past
  // 2.05.
  auto [frozenYaw, frozenPos] = strike(RigidbodyConstraints::FreezeRotation);
  EXPECT_NEAR(Engine::Mathf::DeltaAngle(0, frozenYaw), 0.0f, 1e-3f);
  EXPECT_GT(frozenPos.x, 2.05f);
  auto [pinnedYaw, pinnedPos] =
      strike(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY);
  EXPECT_NEAR(pinnedPos.x, 2.0f, 1e-4f);
  EXPECT_NEAR(Engine::Mathf::DeltaAngle(0, pinnedYaw), 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, MassComesFromDensityAndArea) {
  GameObject& go = tw.Create("Body");
  auto& rb = go.AddComponent<Rigidbody>();
  auto& c = go.AddComponent<BoxCollider>();
  c.size = {2, 1, 3};
  // Footprint 2 x 3 times density 2 gives 12. The mass is read with no step in between, so it has
  // to follow changes made after the collider was added.
  c.density = 2;
  EXPECT_NEAR(rb.mass(), 12.0f, 0.05f);
}

// ---------------------------------------------------------------------------------------------
// Sphere overlap

struct OverlapCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  Vector3 position;  // of the probe's centre; the query is a circle of radius 1 at the origin
  bool box;          // the probe is a unit box, else a sphere of radius 0.5
  bool trigger;
  int layer;
  // Bit n lets layer n through; -1 has all bits set and lets everything through.
  int mask;
  bool found;
};
class OverlapTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, FindsShapesTouchingTheCircle) {
  const OverlapCase& p = GetParam();
  GameObject& go = tw.Create("Probe");
  go.transform().SetPosition(p.position);
  go.layer = p.layer;
  Collider* c;
  if (p.box)
    c = &go.AddComponent<BoxCollider>();
  else
    c = &go.AddComponent<SphereCollider>();
  c->isTrigger = p.trigger;
  std::array<Collider*, 4> buffer{};
  // No step has run since the probe was created, so the query has to see new colliders and their
  // settings at once.
  int n = Physics::OverlapSphere({0, 5, 0}, 1.0f, p.mask, buffer);  // heights play no part
  ASSERT_EQ(n, p.found ? 1 : 0);
  // The buffer is compared just for the cases that expect a hit; for the others the count of 0
  // already says it all.
  EXPECT_TRUE(!p.found || buffer[0] == c);
}

// The circle's radius 1 plus the probe's 0.5 puts the limit at 1.5, hence 1.499 and 1.501. The
// diagonal case is 1.06 * sqrt(2) = 1.499 away. The box at 1.3, 1.3 has its nearest corner at 0.8,
// 0.8, which is 1.13 from the origin: a test of bounding boxes alone would wrongly report it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{"SphereJustInside", {1.499f, 0, 0}, false, false, 0, -1, true},
                      OverlapCase{"SphereJustOutside", {1.501f, 0, 0}, false, false, 0, -1, false},
                      OverlapCase{"SphereDiagonalInside", {1.06f, 0, 1.06f}, false, false, 0, -1, true},
                      OverlapCase{"BoxFaceJustInside", {1.499f, 0, 0}, true, false, 0, -1, true},
                      OverlapCase{"BoxFaceJustOutside", {1.501f, 0, 0}, true, false, 0, -1, false},
                      OverlapCase{"BoxCornerOutside", {1.3f, 0, 1.3f}, true, false, 0, -1, false},
                      OverlapCase{"TriggerIncluded", {0.5f, 0, 0}, false, true, 0, -1, true},
                      OverlapCase{"LayerInMask", {0.5f, 0, 0}, false, false, 5, 1 << 5, true},
                      OverlapCase{"LayerNotInMask", {0.5f, 0, 0}, false, false, 5, ~(1 << 5), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, OverlapFillsAtMostTheBufferInCreationOrderAndSkipsDisabled) {
  std::vector<SphereCollider*> made;
  for (int i = 0; i < 5; ++i) made.push_back(&tw.Create("S").AddComponent<SphereCollider>());
  made[1]->SetEnabled(false);
  tw.Step();
  std::array<Collider*, 3> buffer{};
  // Five spheres share the origin and the second is disabled, leaving four matches for three
  // places. The first three in creation order are 0, 2 and 3; the unbounded query below returns
  // all four.
  EXPECT_EQ(Physics::OverlapSphere({}, 1, -1, buffer), 3);
  EXPECT_EQ(buffer[0], made[0]);
  EXPECT_EQ(buffer[1], made[2]);
  EXPECT_EQ(buffer[2], made[3]);
  EXPECT_EQ(Physics::OverlapSphereAll({}, 1, -1, scratch), 4);
}

}  // namespace
}  // namespace Pitfray::Testing
