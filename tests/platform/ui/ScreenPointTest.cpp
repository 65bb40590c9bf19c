/*
 * Checks the conversions between screen points, world points and an element's local points, and
 * the test for whether a rectangle contains a screen point. The conversions are run there and
 * back, first on the whole canvas at several screen sizes, then on a rotated and unevenly scaled
 * panel. The remaining tests take rectangles with no usable area on screen, which must be refused,
 * and the exact edges of a plain box.
 */
#include <gtest/gtest.h>

#include <string>

#include "UITestScene.h"
#include "platform/engine/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

using namespace Engine;
using Pitfray::Testing::UITestScene;

namespace {

struct ScreenCase {
  int width, height;
  float match;
  Vector2 point;
};

class OverlayConversionTest : public ::testing::TestWithParam<ScreenCase> {};

// The joystick and the health bars turn screen points into canvas world points this way: on
// an overlay canvas the world point is the screen point itself, whatever the scale.
TEST_P(OverlayConversionTest, ScreenPointToCanvasLocalAndBackToWorldIsTheScreenPoint) {
  const ScreenCase& c = GetParam();
  UITestScene s;
  s.canvas->screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
  s.canvas->matchWidthOrHeight = c.match;
  Screen::SetSize(c.width, c.height);
  // The frame runs after the new screen size and match are set and before the scale factor is
  // read, so that the canvas has had a step to take them in.
  s.tw.Step();
  RectTransform& root = s.canvas->rectTransform();
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(root, c.point, nullptr, local));
  float sf = s.canvas->scaleFactor();
  // Local points count from the canvas centre in canvas units. For the point (-50, 1500) on 720 x
  // 1280 the offset is (-410, 860) pixels before the division by the scale factor.
  EXPECT_NEAR(local.x, (c.point.x - c.width * 0.5f) / sf, 1e-3f);
  EXPECT_NEAR(local.y, (c.point.y - c.height * 0.5f) / sf, 1e-3f);
  Vector3 world = s.canvas->transform().TransformPoint({local.x, local.y, 0});
  EXPECT_NEAR(world.x, c.point.x, 1e-3f);
  EXPECT_NEAR(world.y, c.point.y, 1e-3f);
}

// The last point lies outside its screen: the conversion must still succeed, since it works on the
// rectangle's plane and not just within its edges.
INSTANTIATE_TEST_SUITE_P(Screens, OverlayConversionTest,
                         ::testing::Values(ScreenCase{1080, 1920, 0, {0, 0}},
                                           ScreenCase{1080, 1920, 0, {540, 960}},
                                           ScreenCase{2160, 3840, 0, {100, 3000}},
                                           ScreenCase{1080, 2400, 1, {1079, 2399}},
                                           ScreenCase{720, 1280, 0.5f, {-50, 1500}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ScreenPoint, RoundTripsThroughARotatedScaledElement) {
  UITestScene s;
  RectTransform& panel = s.Element("Panel", {100, -200}, {300, 120});
  panel.transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
  panel.transform().SetLocalScale({1.5f, 0.5f, 1});
  // Local points count from the pivot, so the panel now runs from -60 to 240 in x and from -84 to
  // 36 in y. The last point below, at x -59.9, is just inside the left edge.
  panel.SetPivot({0.2f, 0.7f});
  for (Vector2 local : {Vector2(0, 0), Vector2(-50, 30), Vector2(200, -80), Vector2(-59.9f, -35)}) {
    Vector3 world = panel.transform().TransformPoint({local.x, local.y, 0});
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, world);
    Vector2 back;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, screen, nullptr, back));
    EXPECT_NEAR(back.x, local.x, 1e-2f);
    EXPECT_NEAR(back.y, local.y, 1e-2f);
  }
}

TEST(ScreenPoint, AnEdgeOnRectangleFailsWithAZeroPoint) {
  UITestScene s;
  RectTransform& panel = s.Element("Panel", {0, 0}, {300, 120});
  // A quarter turn about y puts the line of sight inside the panel's plane, so a screen point no
  // longer picks out one local point.
  panel.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  // Starts away from zero, so the check below proves that a failed call writes the output.
  Vector2 local{7, 7};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {540, 960}, nullptr, local));
  EXPECT_EQ(local, Vector2::zero());
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {540, 960}, nullptr));
}

TEST(ScreenPoint, ARectangleScaledToNothingContainsNoPoint) {
  UITestScene s;
  RectTransform& panel = s.Element("Panel", {0, 0}, {300, 120});
  RectTransform& button = UITestScene::Element(panel.transform(), "Button", {0, 0}, {100, 50});
  // One collapsed axis is enough to leave no area. The first point is the panel's centre, which
  // stays where it was at every scale, so it is the one most likely to be taken as a hit.
  for (Vector3 scale : {Vector3(0, 0, 0), Vector3(1, 0, 1), Vector3(0, 1, 1)}) {
    panel.transform().SetLocalScale(scale);
    for (Vector2 point : {Vector2(540, 960), Vector2(10, 10), Vector2(1000, 1800)}) {
      EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, point, nullptr));
      EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, point, nullptr))
          << "nor its children";
    }
  }
  // With the scale back the same centre point hits the button, which shows that the refusals above
  // came from the scale and not from the set-up.
  panel.transform().SetLocalScale(Vector3::one());
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {540, 960}, nullptr));
}

TEST(ScreenPoint, ContainmentIncludesTheLowerEdgesAndExcludesTheUpperOnes) {
  UITestScene s;
  RectTransform& box = s.Element("Box", {0, 0}, {100, 50});  // covers x 490..590, y 935..985
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {490, 935}, nullptr));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {589.9f, 984.9f}, nullptr));
  // Each refused point is off on one axis only, so each edge is tested by itself. Leaving out the
  // upper edges means that two boxes side by side never both claim a point on their shared edge.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {590, 960}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {540, 985}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {489.9f, 960}, nullptr));
  Rect screen = RectTransformUtility::GetScreenRect(box, nullptr);
  EXPECT_FLOAT_EQ(screen.x, 490);
  EXPECT_FLOAT_EQ(screen.y, 935);
  EXPECT_FLOAT_EQ(screen.width, 100);
  EXPECT_FLOAT_EQ(screen.height, 50);
}

}  // namespace
