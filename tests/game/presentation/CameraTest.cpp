/*
 * Checks how the camera distance adapts to the screen shape and how camera shakes are started. The
 * distance cases run one parameterised test, which builds a camera and its system and compares the
 * result after creation and again after a later resize. The shake test fires impulses and samples
 * the displacement that the camera module reports over a few frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "game/presentation/CameraDistanceSystem.h"
#include "game/presentation/CameraShakeSystem.h"
#include "platform/camera/CameraModule.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Input.h"

namespace Pitfray::Testing {
namespace {

// The expected distance is the authored one scaled by the height to width ratio against 1080x1920,
// then held within 40 and 60. For 1080x2340 that is 45 * 2340 / 1920 = 54.84; for 720x1600 it is
// 50 * 1.25 = 62.5, held to 60.
struct DistanceCase {
  int width, height;
  float authored, expected;
};
void PrintTo(const DistanceCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << ", authored " << c.authored;
}

class CameraDistanceTest : public ::testing::TestWithParam<DistanceCase> {
 protected:
  TestWorld tw;
};

TEST_P(CameraDistanceTest, TheDistanceFollowsTheScreenRatioWithinBounds) {
  const DistanceCase c = GetParam();
  Engine::Screen::SetSize(c.width, c.height);
  auto& cam = tw.Create("VirtualCamera").AddComponent<Engine::VirtualCamera>();
  cam.cameraDistance = c.authored;
  // The system adapts once at creation, so its camera has to be assigned before construction ends.
  tw->BeginConstruction();
  auto& system = tw.Create("CameraDistance").AddComponent<CameraDistanceSystem>();
  system.mainVirtualCamera = &cam;
  tw->EndConstruction();  // adapts once, when created
  EXPECT_NEAR(cam.cameraDistance, c.expected, 0.01f);

  Engine::Screen::SetSize(1080, 1920);  // later changes are not followed
  tw.Step();
  EXPECT_NEAR(cam.cameraDistance, c.expected, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraDistanceTest,
                         ::testing::Values(DistanceCase{1080, 1920, 45, 45},      // the reference
                                           DistanceCase{1080, 2340, 45, 54.84f},  // taller: further
                                           DistanceCase{1536, 2048, 45, 40},      // 33.75, clamped
                                           DistanceCase{1080, 1920, 70, 60},      // authored outside
                                           DistanceCase{1080, 1920, 20, 40},
                                           DistanceCase{720, 1600, 50, 60}));  // 62.5, clamped

TEST(CameraShakeTest, ShakesUseTheSourcesVelocityOrStraightDownAtAPosition) {
  TestWorld tw;
  auto& source = tw.Create("Impulse").AddComponent<Engine::ImpulseSource>();
  source.defaultVelocity = {1, 0, 0};
  auto& impulses = tw->GetModule<Engine::CameraModule>().impulses();
  // Steps six frames and keeps the largest swing of each axis with its sign, because a single
  // frame could catch the shake near zero. Clearing at the end keeps one shake out of the next
  // sample.
  auto sample = [&] {
    Engine::Vector3 most;
    for (int i = 0; i < 6; ++i) {
      tw.Step();
      const Engine::Vector3 d = impulses.Displacement(tw->clock().time);
      if (std::abs(d.x) > std::abs(most.x)) most.x = d.x;
      if (std::abs(d.y) > std::abs(most.y)) most.y = d.y;
      if (std::abs(d.z) > std::abs(most.z)) most.z = d.z;
    }
    impulses.Clear();
    return most;
  };

  CameraShakeSystem::ShakeCamera(source);
  EXPECT_EQ(impulses.activeCount(), 1u);
  Engine::Vector3 shaken = sample();
  EXPECT_GT(std::abs(shaken.x), 0.0f);
  EXPECT_EQ(shaken.y, 0.0f);

  // With a position given, the source's velocity of (1, 0, 0) must not show: x stays still and
  // only y is expected to move.
  CameraShakeSystem::ShakeCamera(source, {4, 0, 4});
  shaken = sample();
  EXPECT_EQ(shaken.x, 0.0f);
  EXPECT_GT(std::abs(shaken.y), 0.0f);

  // The cast gives the null a pointer type for overload resolution. The last sample cleared the
  // impulses, so a count of zero means that this call added none.
  CameraShakeSystem::ShakeCamera(static_cast<Engine::ImpulseSource*>(nullptr), {0, 0, 0});
  EXPECT_EQ(impulses.activeCount(), 0u);
}

}  // namespace
}  // namespace Pitfray::Testing
