#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/debug/DebugDraw.h"
#include "platform/debug/HandCursor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Window.h"

using namespace Engine;

namespace {

// A drawn world in an offscreen window of phone proportions, looked at from above.
class OnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Create({540, 960, "debug draw test", false}, error);
    ASSERT_TRUE(window) << error;
    world = std::make_unique<World>(WorldOptions{false, 1});
    renderer = &world->GetModule<RenderModule>();
    GameObject& cam = world->CreateGameObject("Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPositionAndRotation({0, 20, 0}, Quaternion::Euler(90, 0, 0));
    camera = &cam.AddComponent<Camera>();
    camera->fieldOfView = 40;
    camera->followVirtualCamera = false;
    // A dark floor, and a white box standing in the middle of it.
    GameObject& floor = world->CreateGameObject("Floor");
    floor.transform().SetLocalScale({4, 1, 4});
    auto& f = floor.AddComponent<MeshRenderer>();
    f.mesh = MeshRenderer::MeshKind::Plane;
    f.color = Color(0.1f, 0.1f, 0.1f);
    GameObject& box = world->CreateGameObject("Box");
    box.transform().SetPosition({0, 1, 0});
    box.transform().SetLocalScale({2, 2, 2});
    auto& b = box.AddComponent<MeshRenderer>();
    b.mesh = MeshRenderer::MeshKind::Box;
    b.color = Color::white();
    b.material = "Unlit";
  }
  void TearDown() override {
    world.reset();
    window.reset();
  }
  void Frame() {
    world->Step();
    ASSERT_TRUE(window->ReadPixels(pixels, width, height));
  }
  const uint8_t* At(Vector2 screen) const {
    const int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);
    return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
  Vector2 ScreenOf(Vector3 p) const {
    const Vector3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y};
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  RenderModule* renderer = nullptr;
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};
class DebugDrawTest : public OnScreen {};
class HandCursorTest : public OnScreen {};

TEST_F(DebugDrawTest, ShapesAreDrawnOverTheSceneEvenWhereItIsNearer) {
  // A red line on the ground passing under the box: the box is nearer the camera, the line wins.
  world->Step();
  // Asked for between frames: shown in the next one only.
  DebugDraw::Line({-3, 0, 0}, {3, 0, 0}, Color::red(), 0.02f);
  Frame();
  EXPECT_GT(renderer->stats().overlayDraws, 0);
  const uint8_t* middle = At(ScreenOf({0, 2, 0}));
  EXPECT_GT(middle[0], 200);
  EXPECT_LT(middle[1], 60);
  // Off the line, the box stays white; and next frame the line is gone.
  const uint8_t* box = At(ScreenOf({0.5f, 2, 0.5f}));
  EXPECT_GT(box[1], 200);
  Frame();
  EXPECT_GT(At(ScreenOf({0, 2, 0}))[1], 200);
}

TEST_F(HandCursorTest, TheHandIsDrawnOverTheInterface) {
  PlayerPrefs::Scope prefs(std::make_shared<MemoryPreferenceStore>());
  // A canvas covering the screen in blue.
  GameObject& canvas = world->CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& fill = world->CreateGameObject("Fill", &canvas.transform());
  auto& rect = RectTransform::Of(fill);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  fill.AddComponent<Image>().color = Color(0, 0, 1, 1);
  HandCursor& hand = world->GetModule<HandCursor>();
  hand.SetEnabled(true);
  const Vector2 tip(270.0f, 480.0f);
  world->input().MovePointer(tip);
  Frame();
  // Just below the fingertip the hand is white over the blue interface.
  const uint8_t* p = At({tip.x, tip.y - 8});
  EXPECT_GT(p[0], 200);
  EXPECT_GT(p[1], 200);
  // Far from it the interface shows.
  const uint8_t* q = At({20, 20});
  EXPECT_LT(q[0], 40);
  EXPECT_GT(q[2], 200);
  hand.SetEnabled(false);
}

}  // namespace
