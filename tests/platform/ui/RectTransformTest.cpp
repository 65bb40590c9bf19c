/*
 * Checks how an element's place and size follow from its anchors, pivot, size delta and anchored
 * position. Each test builds its elements in a fresh UITestScene, so no element passes from one
 * test to the next. The table-driven test pushes a placement through the setters and compares the
 * local pivot position, the rectangle and the world corners. The other tests cover a resized
 * parent, a transform moved directly, a changed pivot and sizing one axis at a time.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;
using Pitfray::Testing::UITestScene;

namespace {

struct PlacementCase {
  const char* name;
  // Anchors are fractions of the parent's rectangle, the pivot a fraction of the element's own.
  // The size delta is added to the span between the anchors, so with equal anchors it is the size
  // itself.
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  // Where the pivot lies from the parent's centre, before the parent's scale.
  Vector2 expectedLocal;
  // Measured from the element's own pivot: x is minus pivot.x times the width, so pivot 0.5 and
  // width 100 give -50.
  Rect expectedRect;
};

class RectPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// Parent: 400 x 200 centred on the canvas, scaled by 2.
TEST_P(RectPlacementTest, PlacesThePivotFromTheAnchorsInTheParentsRectangle) {
  const PlacementCase& c = GetParam();
  UITestScene s;
  RectTransform& parent = s.Element("Parent", {0, 0}, {400, 200});
  // The scale must show in the world corners alone; the local position and the rectangle stay in
  // unscaled units.
  parent.transform().SetLocalScale({2, 2, 1});
  RectTransform& rt = UITestScene::Element(parent.transform(), "Child", {0, 0}, {0, 0});
  rt.SetAnchors(c.anchorMin, c.anchorMax);
  rt.SetPivot(c.pivot);
  rt.SetSizeDelta(c.sizeDelta);
  rt.SetAnchoredPosition(c.anchored);

  Vector3 local = rt.transform().localPosition();
  EXPECT_EQ(Vector2(local.x, local.y), c.expectedLocal);
  Rect r = rt.rect();
  EXPECT_FLOAT_EQ(r.x, c.expectedRect.x);
  EXPECT_FLOAT_EQ(r.y, c.expectedRect.y);
  EXPECT_FLOAT_EQ(r.width, c.expectedRect.width);
  EXPECT_FLOAT_EQ(r.height, c.expectedRect.height);
  EXPECT_EQ(rt.anchoredPosition(), c.anchored);

  Vector3 corners[4];
  rt.GetWorldCorners(corners);
  Vector2 lowerLeft = c.expectedLocal + Vector2(c.expectedRect.x, c.expectedRect.y);
  // Corner 0 is the lower left and corner 2 the upper right. The parent's centre is at (540, 960)
  // and lengths double, so BottomLeft's (-195, -95) lands on (150, 770).
  EXPECT_EQ(corners[0], Vector3(540 + 2 * lowerLeft.x, 960 + 2 * lowerLeft.y, 0));
  EXPECT_EQ(corners[2], Vector3(540 + 2 * (lowerLeft.x + c.expectedRect.width),
                                960 + 2 * (lowerLeft.y + c.expectedRect.height), 0));
}

// In the last case the anchors 0.25 and 0.75 span 200 of the parent's 400, the delta of 10 makes
// 210, and pivot x 0 puts the element's origin on the left anchor at -100.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectPlacementTest,
    ::testing::Values(
        PlacementCase{"Centred",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {10, 20},
                      {100, 50},
                      {10, 20},
                      {-50, -25, 100, 50}},
        PlacementCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {-195, -95}, {0, 0, 100, 50}},
        PlacementCase{
            "TopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {190, 90}, {-50, -50, 50, 50}},
        PlacementCase{"StretchedWithMargins",
                      {0, 0},
                      {1, 1},
                      {0.5f, 0.5f},
                      {0, 0},
                      {-20, -20},
                      {0, 0},
                      {-190, -90, 380, 180}},
        PlacementCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {0, 90}, {-200, -40, 400, 40}},
        PlacementCase{"MiddleHalfWidthPivotLeft",
                      {0.25f, 0.5f},
                      {0.75f, 0.5f},
                      {0, 0.5f},
                      {0, 0},
                      {10, 30},
                      {-100, 0},
                      {0, -15, 210, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, ChildrenKeepTheirMarginsWhenTheParentResizes) {
  UITestScene s;
  RectTransform& panel = s.Element("Panel", {0, 0}, {400, 200});
  RectTransform& fill = UITestScene::Element(panel.transform(), "Fill", {0, 0}, {0, 0});
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetOffsetMin({10, 20});
  fill.SetOffsetMax({-30, -40});
  RectTransform& badge = UITestScene::Element(fill.transform(), "Badge", {-5, -5}, {20, 20});
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetAnchoredPosition({-5, -5});
  EXPECT_EQ(fill.offsetMin(), Vector2(10, 20));
  EXPECT_EQ(fill.offsetMax(), Vector2(-30, -40));
  // The offsets take 10 + 30 from the width of 400 and 20 + 40 from the height of 200.
  EXPECT_EQ(fill.rect().size(), Vector2(360, 140));

  // Only the panel is touched here; the fill's new size of 560 x 240 comes from the same offsets,
  // 600 - 40 and 300 - 60.
  panel.SetSizeDelta({600, 300});
  EXPECT_EQ(fill.offsetMin(), Vector2(10, 20));
  EXPECT_EQ(fill.offsetMax(), Vector2(-30, -40));
  EXPECT_EQ(fill.rect().size(), Vector2(560, 240));
  // The badge follows its stretched parent's upper right corner, two levels down.
  Vector3 corners[4];
  fill.GetWorldCorners(corners);
  EXPECT_EQ(badge.transform().position(), corners[2] + Vector3(-5, -5, 0));
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPositionAndSettingItMovesTheTransform) {
  UITestScene s;
  RectTransform& rt = s.Element("Knob", {0, 0}, {50, 50});
  // With both anchors on the canvas's lower left corner, the anchored position equals the screen
  // position in pixels.
  rt.SetAnchors({0, 0}, {0, 0});
  rt.transform().SetPosition({100, 200, 0});  // screen pixels on the overlay canvas
  EXPECT_EQ(rt.anchoredPosition(), Vector2(100, 200));
  rt.SetAnchoredPosition({300, 400});
  EXPECT_EQ(rt.transform().position(), Vector3(300, 400, 0));
  rt.SetPivot({0, 0});
  EXPECT_EQ(rt.anchoredPosition(), Vector2(300, 400)) << "a new pivot keeps the anchored position";
  EXPECT_EQ(rt.rect().x, 0.0f);
}

TEST(RectTransform, SetSizeWithCurrentAnchorsGivesTheRequestedSize) {
  UITestScene s;
  RectTransform& panel = s.Element("Panel", {0, 0}, {400, 200});
  RectTransform& bar = UITestScene::Element(panel.transform(), "Bar", {0, 0}, {0, 0});
  bar.SetAnchors({0.25f, 0}, {0.75f, 1});
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
  EXPECT_EQ(bar.rect().size(), Vector2(300, 50));
  // The anchors span 200 x 200 of the panel, so the delta makes up the difference: 300 - 200 and
  // 50 - 200.
  EXPECT_EQ(bar.sizeDelta(), Vector2(100, -150));
}

}  // namespace
