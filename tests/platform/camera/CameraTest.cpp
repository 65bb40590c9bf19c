#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestWorld.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraModule.h"
#include "platform/camera/VirtualCamera.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  TestWorld tw;
  Camera& MakeCamera(Vector3 position, Vector3 euler, bool follow = false) {
    auto& go = tw.Create("Camera");
    go.tag = "MainCamera";
    go.transform().SetPositionAndRotation(position, Quaternion::Euler(euler));
    auto& cam = go.AddComponent<Camera>();
    cam.followVirtualCamera = follow;
    return cam;
  }
};

TEST_F(CameraTest, ProjectsByHand) {
  Screen::SetSize(1000, 500);
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam.fieldOfView = 90;  // tan 45 = 1: the screen spans 2 units up and 4 across at distance 1
  EXPECT_FLOAT_EQ(cam.aspect(), 2);
  ExpectNear(cam.WorldToScreenPoint({0, 0, 5}), {500, 250, 5});
  ExpectNear(cam.WorldToScreenPoint({1, 0.5f, 2}), {625, 312.5f, 2});
  ExpectNear(cam.WorldToScreenPoint({-4, -2, 2}), {0, 0, 2});
  cam.SetAspect(1);
  ExpectNear(cam.WorldToScreenPoint({2, 0, 2}), {1000, 250, 2});
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
  Camera& cam = MakeCamera({3, 20, -12}, {55, 30, 0});
  cam.fieldOfView = 40;
  const Vector3 points[] = {{0, 0, 0}, {3, 0, 4}, {-6.5f, 1, 2}, {10, -2, 15}};
  for (Vector3 p : points) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
    Vector3 screen = cam.WorldToScreenPoint(p);
    EXPECT_GT(screen.z, 0);
    ExpectNear(cam.ScreenToWorldPoint(screen), p);

    // The renderer's matrices agree with the projection.
    Matrix4x4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix();
    Vector3 ndc = clip.MultiplyPoint(p);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, screen.x, 0.05f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, screen.y, 0.05f);

    // The ray through the screen point passes through the world point.
    Ray ray = cam.ScreenPointToRay(Vector2(screen.x, screen.y));
    float along = Vector3::Dot(p - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), p, 2e-3f);
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5);
  }
  // The ray starts on the near plane.
  Ray centre = cam.ScreenPointToRay(Vector3(540, 960, 0));
  ExpectNear(centre.origin, cam.transform().position() + cam.transform().forward() * cam.nearClipPlane);
  ExpectNear(centre.direction, cam.transform().forward());
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedSo) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto& other = tw.Create("Other").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& cam = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), &cam);
  cam.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  other.gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), &other);
}

// Reads the camera in LateUpdate, where health bars follow their entities.
class Watcher : public Component {
 public:
  Camera* cam = nullptr;
  Transform* target = nullptr;
  Vector3 seenCamera;
  Vector3 seenScreen;

 protected:
  void Update() override { target->SetPosition(target->position() + Vector3(1, 0, 0)); }
  void LateUpdate() override {
    seenCamera = cam->transform().position();
    seenScreen = cam->WorldToScreenPoint(target->position());
  }
};

TEST_F(CameraTest, VirtualCameraFramesItsTargetBeforeLateUpdate) {
  auto& target = tw.Create("Player");
  target.transform().SetPosition({3, 0, 4});
  auto& rig = tw.Create("Rig");
  auto& vcam = rig.AddComponent<VirtualCamera>();
  vcam.SetFollow(&target.transform());
  vcam.cameraDistance = 50;
  vcam.pitch = 90;  // straight down
  vcam.fieldOfView = 35;
  Camera& cam = MakeCamera({}, {}, /*follow=*/true);
  auto& watcher = tw.Create().AddComponent<Watcher>();
  watcher.cam = &cam;
  watcher.target = &target.transform();

  tw.Step();
  ExpectNear(watcher.seenCamera, {4, 50, 4});  // the target moved in Update first
  ExpectNear(watcher.seenScreen, {540, 960, 50});
  ExpectNear(cam.transform().forward(), {0, -1, 0});
  EXPECT_FLOAT_EQ(cam.fieldOfView, 35);
  ExpectNear(rig.transform().position(), {4, 50, 4});

  vcam.pitch = 45;
  vcam.yaw = 90;
  vcam.offset = {0, 1, 0};
  vcam.cameraDistance = 10;
  tw.Step();
  const float d = 10 / std::sqrt(2.0f);
  ExpectNear(cam.transform().position(), Vector3(5, 1, 4) + Vector3(-d, d, 0));
  ExpectNear(cam.WorldToScreenPoint({5, 1, 4}), {540, 960, 10}, 1e-2f);  // the look point is centred
  EXPECT_NEAR(watcher.seenScreen.x, 540, 1e-2f);                         // the target below it
  EXPECT_LT(watcher.seenScreen.y, 960);

  Destroy(watcher.gameObject());
  Destroy(target);  // the rig holds still once its target is gone
  tw.Step(2);
  ExpectNear(cam.transform().position(), Vector3(5, 1, 4) + Vector3(-d, d, 0));
}

// Where the ray through a screen point meets the ground (y = 0).
Vector3 GroundUnder(const Camera& cam, Vector2 screen) {
  Ray ray = cam.ScreenPointToRay(screen);
  return ray.GetPoint(-ray.origin.y / ray.direction.y);
}

class ConfinedCameraTest : public CameraTest {
 protected:
  void Rig(Vector2 min, Vector2 max, float margin) {
    target = &tw.Create("Player").transform();
    auto& rig = tw.Create("Rig");
    vcam = &rig.AddComponent<VirtualCamera>();
    vcam->SetFollow(target);
    vcam->cameraDistance = 45;
    vcam->pitch = 60;
    vcam->fieldOfView = 40;
    vcam->confine = {true, min, max, 0, margin};
    cam = &MakeCamera({}, {}, true);
  }
  void StandAt(Vector3 p) {
    target->SetPosition(p);
    tw.Step();
  }
  void TearDown() override { Screen::SetSize(1080, 1920); }
  Transform* target = nullptr;
  VirtualCamera* vcam = nullptr;
  Camera* cam = nullptr;
};

TEST_F(CameraTest, AHitPauseHoldsTheViewAndTheFollowCatchesUpAfter) {
  auto& target = tw.Create("Player");
  auto& vcam = tw.Create("Rig").AddComponent<VirtualCamera>();
  vcam.SetFollow(&target.transform());
  vcam.cameraDistance = 50;
  vcam.pitch = 90;
  Camera& cam = MakeCamera({}, {}, /*follow=*/true);
  tw.Step();
  ExpectNear(cam.transform().position(), {0, 50, 0});
  tw->FreezePresentation(0.05);
  target.transform().SetPosition({3, 0, 0});
  tw.Step(3);
  ExpectNear(cam.transform().position(), {0, 50, 0});
  tw.Step();
  ExpectNear(cam.transform().position(), {3, 50, 0});
}

TEST_F(ConfinedCameraTest, AroundALargeAreaTheViewFollowsButNeverShowsMoreThanTheMarginBeyondIt) {
  Rig({-50, -80}, {50, 80}, 1);
  StandAt({0, 0, 0});
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 45}, 1e-2f);  // well inside: plain follow
  StandAt({49, 0, 79});
  const Vector3 corner = GroundUnder(*cam, {1080, 1920});
  EXPECT_LE(corner.x, 51.01f);
  EXPECT_LE(corner.z, 81.01f);
  EXPECT_NEAR(corner.z, 81, 0.05f) << "held right at the margin";
  StandAt({-49, 0, -79});
  const Vector3 near = GroundUnder(*cam, {0, 0});
  EXPECT_GE(near.x, -51.01f);
  EXPECT_GE(near.z, -81.01f);
}

struct Window {
  int width, height;
};
class ConfinedSmallAreaTest : public ConfinedCameraTest, public ::testing::WithParamInterface<Window> {};

// A portrait phone and a landscape monitor both see more than this arena's depth: it stays
// centred, with as much beyond it at the top of the screen as at the bottom, wherever the
// player goes.
TEST_P(ConfinedSmallAreaTest, AnAreaShallowerThanTheViewStaysCentredInDepth) {
  Screen::SetSize(GetParam().width, GetParam().height);
  Rig({-10, -16}, {10, 16}, 0.5f);
  StandAt({0, 0, -14});
  const Vector3 first = cam->transform().position();
  StandAt({0, 0, 13});
  ExpectNear(cam->transform().position(), first);
  const float h = static_cast<float>(GetParam().height);
  const float aboveTop = h - cam->WorldToScreenPoint({0, 0, 16}).y;
  const float belowBottom = cam->WorldToScreenPoint({0, 0, -16}).y;
  EXPECT_GT(aboveTop, 0);
  EXPECT_NEAR(aboveTop, belowBottom, h * 0.002f);
}

// The balance found for one area is not kept for another: moving the area's far edge moves the
// view, to where a camera rigged for the new area from the start puts it.
TEST_F(ConfinedCameraTest, AShallowAreaThatChangesIsBalancedAfresh) {
  Rig({-10, -16}, {10, 16}, 0.5f);
  StandAt({0, 0, 0});
  StandAt({0, 0, 0});
  const Vector3 before = cam->transform().position();
  vcam->confine.max = {10, 12};
  StandAt({0, 0, 0});
  const Vector3 after = cam->transform().position();
  EXPECT_LT(after.z, before.z - 1.0f);
  const float h = 1920.0f;
  const float aboveTop = h - cam->WorldToScreenPoint({0, 0, 12}).y;
  const float belowBottom = cam->WorldToScreenPoint({0, 0, -16}).y;
  EXPECT_NEAR(aboveTop, belowBottom, h * 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Windows, ConfinedSmallAreaTest,
                         ::testing::Values(Window{1080, 1920}, Window{1280, 720}), [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Wide, the whole arena is in view from side to side: it stays centred.
TEST_F(ConfinedCameraTest, AWideViewHoldsANarrowAreaCentred) {
  Screen::SetSize(1280, 720);
  Rig({-10, -16}, {10, 16}, 0.5f);
  for (float x : {-8.5f, 8.5f}) {
    StandAt({x, 0, -14});
    EXPECT_NEAR(cam->transform().position().x, 0, 1e-3f);
  }
}

// Tall, the near rows are narrower than the arena: the view slides with the player so that he
// stays in it and his own row shows nothing beyond the margin.
TEST_F(ConfinedCameraTest, ATallViewSlidesSidewaysToKeepThePlayerInIt) {
  Rig({-10, -16}, {10, 16}, 0.5f);
  StandAt({0, 0, -8});
  EXPECT_NEAR(cam->transform().position().x, 0, 1e-3f);
  for (float x : {-8.5f, 8.5f}) {
    StandAt({x, 0, -14});
    const Vector3 seen = cam->WorldToScreenPoint(target->position());
    EXPECT_GT(seen.x, 0);
    EXPECT_LT(seen.x, 1080);
    const Vector3 left = GroundUnder(*cam, {0, seen.y}), right = GroundUnder(*cam, {1080, seen.y});
    EXPECT_GE(left.x, -10.51f);
    EXPECT_LE(right.x, 10.51f);
    EXPECT_NEAR(x < 0 ? left.x : right.x, x < 0 ? -10.5f : 10.5f, 0.05f)
        << "as far as the margin, no farther";
  }
}

TEST_F(CameraTest, TheLiveVirtualCameraWithTheHighestPriorityWins) {
  Camera& cam = MakeCamera({}, {}, true);
  auto make = [&](Vector3 at, int priority) -> VirtualCamera& {
    auto& go = tw.Create("V");
    go.transform().SetPosition(at);
    auto& v = go.AddComponent<VirtualCamera>();
    v.priority = priority;
    return v;
  };
  VirtualCamera& low = make({1, 0, 0}, 5);
  VirtualCamera& high = make({2, 0, 0}, 20);
  tw.Step();
  ExpectNear(cam.transform().position(), {2, 0, 0});
  high.SetEnabled(false);
  tw.Step();
  ExpectNear(cam.transform().position(), {1, 0, 0});
  VirtualCamera& same = make({3, 0, 0}, 5);  // equal priority: the newest goes live
  tw.Step();
  ExpectNear(cam.transform().position(), {3, 0, 0});
  EXPECT_EQ(tw->GetModule<CameraModule>().activeVirtualCamera(), &same);
  (void)low;
}

}  // namespace
