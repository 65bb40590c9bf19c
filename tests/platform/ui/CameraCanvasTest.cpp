/*
 * Checks that a canvas attached to a camera covers the camera's view exactly, converts points both
 * ways, and takes part in pointer hits. The fixture builds the camera and its canvas and steps one
 * frame, and the tests then compare world positions, screen rectangles and ray hits against a
 * screen of 1080 by 1920 pixels. Results that pass through the projection are compared within
 * 0.05, since they carry float rounding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestScene.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

using namespace Engine;
using Pitfray::Testing::UITestScene;

namespace {

// A camera-space canvas 10 units in front of a tilted camera.
class CameraCanvasTest : public ::testing::Test {
 protected:
  // The camera is off the origin and turned about two axes, so a wrong sign or a swapped axis in
  // the conversions changes the results instead of cancelling out.
  CameraCanvasTest() {
    GameObject& eye = s.tw.Create("Camera");
    eye.tag = "MainCamera";
    cam = &eye.AddComponent<Camera>();
    cam->followVirtualCamera = false;
    eye.transform().SetPosition({0, 10, -20});
    eye.transform().SetRotation(Quaternion::Euler(20, 15, 0));
    worldCanvas = &s.AddCanvas("WorldCanvas");
    worldCanvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    worldCanvas->worldCamera = cam;
    worldCanvas->planeDistance = 10;
    // The canvas takes its place in front of the camera during a frame, so one has to run before a
    // test reads positions.
    s.tw.Step();
  }
  UITestScene s;
  // Both pointers refer to components living in the scene above, so they are valid only as long as
  // it is.
  Camera* cam;
  Canvas* worldCanvas;
};

TEST_F(CameraCanvasTest, TheCanvasFillsTheViewAtItsPlaneDistance) {
  RectTransform& root = worldCanvas->rectTransform();
  EXPECT_EQ(worldCanvas->transform().position(),
            cam->transform().position() + cam->transform().forward() * 10.0f);
  // Projecting the canvas corners back must give the full screen, which proves size and
  // orientation as well as distance.
  Rect screen = RectTransformUtility::GetScreenRect(root, cam);
  EXPECT_NEAR(screen.x, 0, 0.05f);
  EXPECT_NEAR(screen.y, 0, 0.05f);
  EXPECT_NEAR(screen.width, 1080, 0.05f);
  EXPECT_NEAR(screen.height, 1920, 0.05f);

  // Moving the camera moves the canvas within the same frame.
  cam->transform().SetPosition({3, 4, 5});
  s.tw.Step();
  EXPECT_EQ(worldCanvas->transform().position(), Vector3(3, 4, 5) + cam->transform().forward() * 10.0f);
}

TEST_F(CameraCanvasTest, ScreenPointsRoundTripThroughTheCameraCanvas) {
  RectTransform& root = worldCanvas->rectTransform();
  // A corner, the centre and two uneven points, so errors in scale and in offset both show.
  for (Vector2 p : {Vector2(0, 0), Vector2(540, 960), Vector2(1000, 200), Vector2(37, 1800)}) {
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(root, p, cam, local));
    // Local points count from the middle of the canvas: screen (1000, 200) becomes (460, -760).
    EXPECT_NEAR(local.x, p.x - 540, 0.05f) << "reference units at scale factor 1";
    EXPECT_NEAR(local.y, p.y - 960, 0.05f);
    Vector3 world = worldCanvas->transform().TransformPoint({local.x, local.y, 0});
    Vector2 back = RectTransformUtility::WorldToScreenPoint(cam, world);
    EXPECT_NEAR(back.x, p.x, 0.05f);
    EXPECT_NEAR(back.y, p.y, 0.05f);
  }
}

TEST_F(CameraCanvasTest, OverlaysAreAboveCameraCanvasesAndCameraButtonsClick) {
  RectTransform& rt = UITestScene::Element(worldCanvas->transform(), "WorldButton", {0, 0}, {200, 200});
  rt.gameObject().AddComponent<Image>();
  int clicks = 0;
  rt.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  // Press and release arrive before the same step, which still has to count as one click.
  s.tw.PointerDown({540, 960});
  s.tw.PointerUp();
  s.tw.Step();
  EXPECT_EQ(clicks, 1);

  worldCanvas->sortingOrder = 10;  // no match for an overlay
  s.Element("Overlay", {0, 0}, {100, 100}).gameObject().AddComponent<Image>();
  std::vector<RaycastResult> hits;
  s.events->RaycastAll({540, 960}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "Overlay");
  EXPECT_EQ(hits[1].gameObject->name(), "WorldButton");
  // The ray goes through the middle of the view, straight along the camera's forward axis, so it
  // meets the plane at exactly the plane distance.
  EXPECT_FLOAT_EQ(hits[1].distance, 10.0f);
}

}  // namespace
