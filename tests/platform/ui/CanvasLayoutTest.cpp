/*
 * Checks how a root canvas turns the window size into a scale factor and how anchored elements
 * follow from it, against a reference of 1080 by 1920 units. The parameterised tests set a window
 * size and read the factor straight away; the layout tests step a frame after resizing before they
 * read sizes and positions. Throughout, the canvas size in units times the factor gives the window
 * in pixels, so an offset of n units from an edge becomes n times the factor in pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "UITestScene.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;
using Pitfray::Testing::UITestScene;

namespace {

// A match of 0 follows the width ratio and 1 the height ratio.
struct ScaleCase {
  int width, height;
  float match;
  float expected;
};

// Test names must be unique and may not hold a decimal point, so the match is written in percent:
// 1440 by 1920 at 0.5 becomes 1440x1920_match50, distinct from the same size at 0 and 1.
std::string CaseName(const ::testing::TestParamInfo<ScaleCase>& info) {
  const ScaleCase& c = info.param;
  return std::to_string(c.width) + "x" + std::to_string(c.height) + "_match" +
         std::to_string(int(c.match * 100));
}

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorMatchesTheReferenceResolution) {
  const ScaleCase& c = GetParam();
  UITestScene s;
  // Set explicitly because the canvas starts in Expand mode, where the match value has no part in
  // the result.
  s.canvas->screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
  s.canvas->matchWidthOrHeight = c.match;
  Screen::SetSize(c.width, c.height);
  // Read without stepping a frame: the factor follows the current screen size at once.
  EXPECT_NEAR(s.canvas->scaleFactor(), c.expected, 1e-5f);
}

// The ratios are width / 1080 and height / 1920. Between them the blend works on logarithms, so
// 2160 by 1920 with ratios 2 and 1 gives sqrt(2), not 1.5. An empty window counts as one pixel
// wide, hence 1 / 1080.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{1080, 1920, 0.0f, 1.0f},  // the reference itself
                      ScaleCase{2160, 3840, 0.0f, 2.0f},  // twice the reference
                      ScaleCase{540, 960, 1.0f, 0.5f},
                      ScaleCase{1080, 2400, 0.0f, 1.0f},      // tall phone, width matched
                      ScaleCase{1080, 2400, 1.0f, 1.25f},     // tall phone, height matched
                      ScaleCase{1440, 1920, 0.0f, 4.0f / 3},  // wide tablet, width matched
                      ScaleCase{1440, 1920, 1.0f, 1.0f},
                      // halfway blends logarithmically: sqrt(4/3 * 1)
                      ScaleCase{1440, 1920, 0.5f, 1.1547005f}, ScaleCase{2160, 1920, 0.5f, 1.4142135f},
                      // a minimised window must not give a zero scale
                      ScaleCase{0, 0, 0.0f, 1.0f / 1080}),
    CaseName);

struct ExpandCase {
  int width, height;
  float expand, shrink;
};
class CanvasExpandTest : public ::testing::TestWithParam<ExpandCase> {};

// The default: the whole reference layout fits any window, from a tall phone to a landscape
// desktop, and what is anchored to an edge stays at that edge.
TEST_P(CanvasExpandTest, ExpandTakesTheSmallerRatioAndShrinkTheLarger) {
  const ExpandCase& c = GetParam();
  UITestScene s;
  EXPECT_EQ(s.canvas->screenMatchMode, Canvas::ScreenMatchMode::Expand);
  Screen::SetSize(c.width, c.height);
  EXPECT_NEAR(s.canvas->scaleFactor(), c.expand, 1e-5f);
  // The mode is switched on the live canvas, and the next read of the factor must already use it.
  s.canvas->screenMatchMode = Canvas::ScreenMatchMode::Shrink;
  EXPECT_NEAR(s.canvas->scaleFactor(), c.shrink, 1e-5f);
}

// For 1280 by 720 the ratios are about 1.185 and 0.375: Expand takes 0.375 so that the full height
// fits, Shrink takes the other.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasExpandTest,
                         ::testing::Values(ExpandCase{1080, 1920, 1.0f, 1.0f},
                                           ExpandCase{1080, 2520, 1.0f, 1.3125f},          // 9:21
                                           ExpandCase{1280, 720, 0.375f, 1280.0f / 1080},  // 16:9
                                           ExpandCase{540, 960, 0.5f, 0.5f}));

TEST(CanvasLayout, ALandscapeWindowKeepsTheLayoutsProportionsAndItsEdgeAnchors) {
  UITestScene s;
  auto& topRight = s.Element("Coins", {-140, -80}, {240, 80});
  topRight.SetAnchors({1, 1}, {1, 1});
  // The offset is given again after the anchors, so that it counts from the new anchor corner.
  topRight.SetAnchoredPosition({-140, -80});
  auto& bottomMiddle = s.Element("Joystick", {0, 320}, {220, 220});
  bottomMiddle.SetAnchors({0.5f, 0}, {0.5f, 0});
  bottomMiddle.SetAnchoredPosition({0, 320});
  Screen::SetSize(1280, 720);
  s.tw.Step();
  // 720 / 1920 of the reference everywhere: a 240-unit counter is 90 pixels wide.
  EXPECT_NEAR(s.canvas->rectTransform().sizeDelta().y, 1920.0f, 1e-3f);
  // The height is the tighter side, so the canvas keeps its 1920 units there and widens to about
  // 3413 units.
  EXPECT_NEAR(s.canvas->rectTransform().sizeDelta().x, 1280.0f / 0.375f, 1e-2f);
  // 140 units are 52.5 pixels, which puts the element at 1227.5 from the left.
  EXPECT_NEAR(topRight.transform().position().x, 1280 - 140 * 0.375f, 1e-3f);
  EXPECT_NEAR(topRight.transform().position().y, 720 - 80 * 0.375f, 1e-3f);
  EXPECT_NEAR(bottomMiddle.transform().position().x, 640, 1e-3f);
  // 320 units above the bottom edge come to 120 pixels.
  EXPECT_NEAR(bottomMiddle.transform().position().y, 320 * 0.375f, 1e-3f);
}

TEST(CanvasScale, ConstantPixelSizeIgnoresTheScreen) {
  UITestScene s;
  s.canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
  s.canvas->constantScaleFactor = 1.5f;
  // Width matching would give about 0.46 here, well away from the fixed 1.5.
  Screen::SetSize(500, 700);
  EXPECT_FLOAT_EQ(s.canvas->scaleFactor(), 1.5f);
}

TEST(CanvasScale, NestedCanvasesUseTheirRootsScale) {
  UITestScene s;
  auto& nested = s.tw->CreateGameObject("Nested", &s.canvas->transform()).AddComponent<Canvas>();
  // A setting on the nested canvas must change nothing. The root in Expand mode takes the smaller
  // of 1 and 1.25.
  nested.matchWidthOrHeight = 1.0f;
  Screen::SetSize(1080, 2400);
  EXPECT_FALSE(nested.isRootCanvas());
  EXPECT_EQ(&nested.rootCanvas(), s.canvas);
  EXPECT_FLOAT_EQ(nested.scaleFactor(), 1.0f);
}

TEST(CanvasLayout, RootOverlayCoversTheScreenInPixelsAndFollowsResizes) {
  UITestScene s;
  s.canvas->screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
  s.canvas->matchWidthOrHeight = 1.0f;
  // Pinned to the top right corner, 50 units in from both edges.
  auto& corner = s.Element("Corner", {-50, -50}, {100, 100});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetAnchoredPosition({-50, -50});
  // Stretched over the whole canvas.
  auto& fill = s.Element("Fill", {0, 0}, {0, 0});
  fill.SetAnchors({0, 0}, {1, 1});
  // With anchors spread over the parent, the size is counted relative to the span between them, so
  // zero means exactly as large as the canvas.
  fill.SetSizeDelta({0, 0});

  // The root sits at the middle of the screen in pixels, and 50 in from the right and top edges is
  // (1030, 1870).
  EXPECT_EQ(s.canvas->transform().position(), Vector3(540, 960, 0));
  EXPECT_EQ(corner.transform().position(), Vector3(1030, 1870, 0));

  Screen::SetSize(2160, 3840);
  s.tw.Step();
  RectTransform& root = s.canvas->rectTransform();
  EXPECT_EQ(root.sizeDelta(), Vector2(1080, 1920)) << "reference units";
  // The whole factor sits in the root's scale, which is why sizes and anchored positions below it
  // stay in reference units.
  EXPECT_EQ(s.canvas->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(corner.anchoredPosition(), Vector2(-50, -50));
  EXPECT_EQ(corner.transform().position(), Vector3(2060, 3740, 0)) << "50 reference units = 100 pixels in";
  EXPECT_EQ(fill.rect().size(), Vector2(1080, 1920));

  Screen::SetSize(1080, 2400);  // taller: height matched, so the canvas grows wider instead
  s.tw.Step();
  // The height gives 2400 / 1920 = 1.25, and 1080 / 1.25 leaves 864 units across.
  EXPECT_NEAR(root.sizeDelta().x, 864.0f, 1e-3f);
  EXPECT_NEAR(root.sizeDelta().y, 1920.0f, 1e-3f);
  EXPECT_NEAR(corner.transform().position().x, 1080 - 50 * 1.25f, 1e-3f);
  EXPECT_NEAR(corner.transform().position().y, 2400 - 50 * 1.25f, 1e-3f);
  EXPECT_NEAR(fill.rect().width, 864.0f, 1e-3f);
}

}  // namespace
