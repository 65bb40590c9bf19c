/*
 * Checks how MovementComponent applies, fades, reflects and cancels an external force, and how the
 * Utils and Vector2Extensions helpers compute pushes, layer tests and screen conversions. A force
 * starts at its full strength and is scaled by a factor that falls from 1 to 0 over the recover
 * time; the frame after it reaches zero, ExternalForceEnded is raised. The movement tests count
 * that event in endCount and rely on a step of 1/60 second, so 30 steps are half a second. The
 * helper tests need no mover and call static functions directly.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CombatFixture.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/Utils.h"
#include "game/combat/Vector2Extensions.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

class MovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& go = tw.Create("Mover");
    body = &go.AddComponent<Engine::Rigidbody>();
    movement = &go.AddComponent<MovementComponent>();
    movement->myRigidBody = body;
    ended = movement->ExternalForceEnded.AddListener([this] { ++endCount; });
  }
  // The frame in which the end was announced, counting from now; -1 if not within `limit`.
  int FramesUntilEnd(int limit) {
    // Compares against the count at entry, so ends announced earlier do not matter and the caller
    // need not reset endCount.
    const int before = endCount;
    for (int i = 1; i <= limit; ++i) {
      tw.Step();
      if (endCount != before) return i;
    }
    return -1;
  }

  TestWorld tw;
  Engine::Rigidbody* body = nullptr;
  MovementComponent* movement = nullptr;
  int endCount = 0;
  Engine::Subscription ended;
};

TEST_F(MovementTest, AForceFadesLinearlyAndItsEndIsAnnouncedOneFrameLater) {
  movement->AddExternalForce({10, 0, 0}, 0.5f);
  EXPECT_EQ(movement->externalForce(), Vector3(10, 0, 0));
  tw.Step(15);
  // 15 of 30 steps leave a factor of 0.5, and 10 times 0.5 is 5.
  EXPECT_THAT(movement->externalForce(), NearVector(Vector3(5, 0, 0), 1e-4f));
  tw.Step(15);  // 0.5 s have passed
  EXPECT_EQ(movement->externalForce(), Vector3::zero());
  EXPECT_EQ(endCount, 0);
  tw.Step();
  EXPECT_EQ(endCount, 1);
  tw.Step(30);
  EXPECT_EQ(endCount, 1) << "announced once";
  EXPECT_FALSE(movement->externalForceActive());
}

TEST_F(MovementTest, ANewForceReplacesTheFadingOneAndOnlyItsEndIsAnnounced) {
  movement->AddExternalForce({10, 0, 0}, 0.5f);
  tw.Step(10);
  movement->AddExternalForce({0, 0, 4}, 0.5f);
  EXPECT_EQ(movement->externalForce(), Vector3(0, 0, 4)) << "forces never add up";
  // 30 steps of fading plus one for the announcement, counted from the second force. Had the first
  // force's end still been pending, it would have shown up after 21 steps.
  EXPECT_EQ(FramesUntilEnd(60), 31);
  EXPECT_EQ(endCount, 1);
}

TEST_F(MovementTest, TheMultiplierScalesOrBlocksForces) {
  struct Case {
    float multiplier;
    Vector3 start;
    bool ends;
  };
  for (Case c : {Case{0.0f, Vector3::zero(), false}, Case{-1.0f, Vector3::zero(), false},
                 Case{0.2f, Vector3(2, 0, 0), true}}) {
    movement->SetExternalForceMultiplier(c.multiplier);
    tw.Step(2);  // idle: changing the multiplier announces nothing
    endCount = 0;
    movement->AddExternalForce({10, 0, 0}, 0.5f);
    EXPECT_THAT(movement->externalForce(), NearVector(c.start, 1e-6f)) << c.multiplier;
    // FramesUntilEnd gives -1 when a blocked force never announces an end; the limit of 40 leaves
    // room for the 31 steps of the unblocked one.
    EXPECT_EQ(FramesUntilEnd(40) > 0, c.ends) << c.multiplier;
  }
}

TEST_F(MovementTest, ARecoverTimeThatIsNotPositiveWarnsAndTakesOneSecond) {
  for (float recover : {0.0f, -2.0f}) {
    Engine::Debug::Capture capture;
    movement->AddExternalForce({6, 0, 0}, recover);
    ASSERT_EQ(capture.traced().size(), 1u);
    EXPECT_EQ(capture.traced()[0].type, Engine::LogType::Warning);
    EXPECT_NE(capture.traced()[0].prefix.find("[Movement]"), std::string::npos);
    EXPECT_EQ(capture.traced()[0].text, "<size=25>Recover Time SHALL NEVER BE 0!</size>");
    tw.Step(30);
    EXPECT_THAT(movement->externalForce(), NearVector(Vector3(3, 0, 0), 1e-4f));
    const int frames = FramesUntilEnd(60);
    EXPECT_GE(frames, 31);  // 61 or 62 frames in all: the float factor may stop just above zero
    EXPECT_LE(frames, 32);
  }
}

TEST_F(MovementTest, ChangingTheMultiplierCancelsTheForceAndEndsItAtTheNextFrame) {
  movement->AddExternalForce({10, 0, 0}, 1.0f);
  tw.Step(5);
  movement->SetExternalForceMultiplier(0.5f);
  EXPECT_EQ(movement->externalForce(), Vector3::zero());
  // The cancelled force does not wait out its one second: the end comes with the next step, not
  // after the 56 that the fade still needed.
  EXPECT_EQ(FramesUntilEnd(5), 1);
  EXPECT_EQ(movement->externalForceMultiplier(), 0.5f) << "the multiplier stays as set";
}

TEST_F(MovementTest, ABounceReflectsTheForceAndTheFadeGoesOn) {
  movement->AddExternalForce({8, 0, 0}, 1.0f);
  tw.Step(30);  // factor 0.5
  ASSERT_THAT(movement->externalForce(), NearVector(Vector3(4, 0, 0), 1e-4f));
  body->SetVelocity({3, 0, 1});
  // Reflecting about the normal (-1, 0, 0) flips x and keeps z, for the force and the body's
  // velocity alike.
  movement->Bounce({-1, 0, 0});
  EXPECT_THAT(movement->externalForce(), NearVector(Vector3(-4, 0, 0), 1e-4f));
  EXPECT_THAT(body->velocity(), NearVector(Vector3(-3, 0, 1), 1e-5f));
  tw.Step();
  // The still-falling factor (about 0.48 now) scales the reflected force.
  EXPECT_THAT(movement->externalForce(), NearVector(Vector3(-2, 0, 0), 0.1f));
  // 29/60 of the reflected -4 is about -1.93, already a little weaker than half.
  EXPECT_LT(movement->externalForce().x, -1.9f);
}

TEST_F(MovementTest, VelocityIsOwnMovementPlusTheExternalForce) {
  movement->UpdateMovementVelocity(Vector3::zero(), 5.0f);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  movement->AddExternalForce({2, 1, 0}, 1.0f);
  movement->UpdateMovementVelocity(Vector3::zero(), 5.0f);
  EXPECT_THAT(body->velocity(), NearVector(Vector3(2, 1, 0), 1e-6f)) << "applied on all three axes";
  // Own movement is (0, 0, 1) times 5; added to (2, 1, 0) it gives (2, 1, 5).
  movement->UpdateMovementVelocity({0, 0, 1}, 5.0f);
  EXPECT_THAT(body->velocity(), NearVector(Vector3(2, 1, 5), 1e-6f));
}

TEST(UtilsTest, KnockbackPointsHorizontallyFromSourceToVictim) {
  struct Case {
    Vector3 point, incoming;
    float force;
    Vector3 expected;
  };
  // In the first case the flattened offset (3, 0, 4) has length 5, so the direction (0.6, 0, 0.8)
  // times 10 gives (6, 0, 8). A horizontal distance of zero or nearly zero gives no push, since it
  // has no usable direction.
  const Case cases[] = {
      {{0, 0, 0}, {3, 5, 4}, 10, {6, 0, 8}},          // heights ignored
      {{1, 0, 1}, {1, 0, 1}, 10, {0, 0, 0}},          // same place
      {{2, 9, -1}, {2, 0, -1}, 10, {0, 0, 0}},        // source straight above
      {{0, 0, 0}, {0.000005f, 0, 0}, 10, {0, 0, 0}},  // too short to normalise
      {{5, 0, 0}, {4, 0, 0}, 2.5f, {-2.5f, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_THAT(Utils::GetKnockbackVelocity(c.point, c.incoming, c.force), NearVector(c.expected, 1e-5f));
}

TEST(UtilsTest, LayerMaskTests) {
  struct Case {
    int layer, mask;
    bool part;
  };
  // Bit 31 is the sign bit, hence INT_MIN, and -1 has all bits set. Layer 35 matches bit 3 because
  // the layer number wraps at 32: 35 - 32 = 3.
  for (Case c : {Case{3, 0b1000, true}, Case{3, 0b0111, false}, Case{0, 1, true}, Case{31, INT_MIN, true},
                 Case{35, 0b1000, true}, Case{8, 0, false}, Case{8, -1, true}}) {
    EXPECT_EQ(Utils::LayerIsPartOfLayerMask(c.layer, c.mask), c.part) << c.layer << " in " << c.mask;
    EXPECT_EQ(Utils::LayerIsNotPartOfLayerMask(c.layer, c.mask), !c.part);
  }
}

TEST(UtilsTest, VectorHelpersMapOntoTheGroundPlane) {
  EXPECT_EQ(Vector2Extensions::ToXZ({0.5f, -1}), Vector3(0.5f, 0, -1));
  EXPECT_EQ(Vector2Extensions::ToVector3({0.5f, -1}, 7), Vector3(0.5f, -1, 7));
}

TEST(UtilsTest, AScreenPointOnAnOverlayCanvasIsItsPixelPosition) {
  TestWorld tw;
  auto& canvas = tw.Create("Canvas").AddComponent<Engine::Canvas>();
  for (Engine::Vector2 p : {Engine::Vector2(0, 0), Engine::Vector2(540, 960), Engine::Vector2(1000, 100)})
    EXPECT_EQ(Utils::ConvertScreenPoint(canvas, p), p);
}

TEST(UtilsTest, AScreenPointOnACameraSpaceCanvasIsWhereItMeetsTheCanvasPlane) {
  TestWorld tw;
  auto& eye = tw.Create("Camera");
  eye.transform().SetPosition({5, 2, -10});
  auto& camera = eye.AddComponent<Engine::Camera>();
  camera.followVirtualCamera = false;
  auto& canvas = tw.Create("Canvas").AddComponent<Engine::Canvas>();
  canvas.renderMode = Engine::Canvas::RenderMode::ScreenSpaceCamera;
  canvas.worldCamera = &camera;
  canvas.planeDistance = 100;
  // No frame is stepped here, so the layout has to be brought up to date by hand after the canvas
  // settings change.
  canvas.UpdateLayout();
  for (Engine::Vector2 p :
       {Engine::Vector2(540, 960), Engine::Vector2(1080, 960), Engine::Vector2(100, 1800)}) {
    // The depth equals planeDistance, so this is the point where the pixel's ray crosses the
    // canvas.
    const Vector3 onPlane = camera.ScreenToWorldPoint({p.x, p.y, 100});
    const Engine::Vector2 converted = Utils::ConvertScreenPoint(canvas, p);
    EXPECT_NEAR(converted.x, onPlane.x, 1e-3f);
    EXPECT_NEAR(converted.y, onPlane.y, 1e-3f);
  }
}

}  // namespace
}  // namespace Pitfray::Testing
