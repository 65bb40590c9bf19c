/*
 * Renders small worlds into an offscreen window and judges the picture by reading pixels back.
 * Each test places a camera and objects, calls Frame to step the world and copy the finished
 * image, and then probes it by screen position or by projecting world points through the main
 * camera. Renderer statistics are checked as well, to show that objects of one kind share draw
 * calls. Probes use loose colour thresholds, since lighting and rasterising vary between drivers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"

using namespace Engine;

namespace {

// A drawn world in an offscreen window of phone proportions.
class RenderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video system starts, so it must be set before the window is
    // created. The offscreen driver lets the test run without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Create({270, 480, "render test", false}, error);
    ASSERT_TRUE(window) << error;
    world = std::make_unique<World>(WorldOptions{false, 1});
    renderer = &world->GetModule<RenderModule>();
  }
  void TearDown() override {
    // The world goes first because its render module draws with the window's graphics context,
    // which must still exist while the module is torn down.
    world.reset();
    window.reset();
  }

  GameObject& AddCamera(Vector3 position, Vector3 euler) {
    GameObject& go = world->CreateGameObject("Camera");
    // Camera::main, which PixelAt uses, finds the camera by this tag.
    go.tag = "MainCamera";
    go.transform().SetPositionAndRotation(position, Quaternion::Euler(euler));
    auto& cam = go.AddComponent<Camera>();
    cam.fieldOfView = 40;
    cam.followVirtualCamera = false;
    return go;
  }
  MeshRenderer& AddMesh(MeshRenderer::MeshKind kind, Vector3 position, Vector3 scale, Color color,
                        const char* material = "") {
    GameObject& go = world->CreateGameObject("Mesh");
    go.transform().SetPosition(position);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = kind;
    r.color = color;
    r.material = material;
    return r;
  }
  void Frame() {
    world->Step();
    ASSERT_TRUE(window->ReadPixels(pixels, width, height));
    // With the variable set, the frame is also saved under the test's name for viewing. Two frames
    // of one test share that name.
    if (const char* dir = std::getenv("PITFRAY_RENDER_TEST_OUT")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      SavePng(std::string(dir) + "/" + info->name() + ".png", pixels, width, height);
    }
  }
  const uint8_t* Pixel(int x, int yFromTop) const {
    // Pixels are stored in rows from the top, 4 bytes each. In a 270 wide image, Pixel(20, 340)
    // starts at byte (340 * 270 + 20) * 4 = 367280. There is no range check, so the position must
    // lie inside the last frame read.
    return &pixels[(static_cast<size_t>(yFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
  // The pixel a world point is drawn at.
  const uint8_t* PixelAt(Vector3 world) const {
    // Screen points count y from the bottom while the image starts at the top, so y is flipped: in
    // a 480 high image, y 0 is row 479. The point must be in view, and something nearer the camera
    // would be sampled in its place.
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(s.x), height - 1 - static_cast<int>(s.y));
  }
  static int Brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }
  // Pixels in rows [top, bottom) and columns [left, right) brighter than near-white.
  int WhitePixels(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        n += Pixel(x, y)[0] > 200 && Pixel(x, y)[1] > 200 && Pixel(x, y)[2] > 200;
    return n;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  RenderModule* renderer = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(RenderScene, GroundBoxesAndALabel) {
  AddCamera({0, 14, -8}, {60, 0, 0});
  AddMesh(MeshRenderer::MeshKind::Plane, {0, 0, 0}, {2, 1, 2}, {0.18f, 0.2f, 0.24f}, "Ground");
  AddMesh(MeshRenderer::MeshKind::Box, {-2, 0.5f, 0}, {1, 1, 1}, {0.2f, 0.7f, 0.3f});
  AddMesh(MeshRenderer::MeshKind::Sphere, {0, 0.5f, 1}, {1, 1, 1}, {0.2f, 0.5f, 1.0f});
  AddMesh(MeshRenderer::MeshKind::Capsule, {2, 1, 0}, {1, 1, 1}, {0.6f, 0.25f, 0.8f});
  AddMesh(MeshRenderer::MeshKind::Cylinder, {0, 0.25f, -2}, {1.5f, 0.25f, 1.5f}, {0.9f, 0.45f, 0.1f}, "Glow");

  GameObject& canvasGo = world->CreateGameObject("Canvas");
  canvasGo.AddComponent<Canvas>();
  GameObject& label = world->CreateGameObject("Label", &canvasGo.transform());
  auto& rt = RectTransform::Of(label);
  // Stretches the label across the canvas along its top edge, 200 high and 40 below the top. The
  // window is a quarter of a 1080 x 1920 canvas, so the label covers rows 10 to 60, which is why
  // no white is allowed from row 60 down.
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0.5f, 1});
  rt.SetSizeDelta({0, 200});
  rt.SetAnchoredPosition({0, -40});
  auto& text = label.AddComponent<Text>();
  text.text = "<b>ROUND</b> 1/3";
  text.fontSize = 110;
  text.alignment = Text::Alignment::UpperCenter;
  Frame();
  ASSERT_TRUE(renderer->ok());
  ASSERT_EQ(width, 270);
  ASSERT_EQ(height, 480);

  // Not one flat colour: the objects stand out from the ground.
  const uint8_t* ground = Pixel(20, height / 2 + 100);
  // Brightness is a sum of three bytes and runs up to 765, so under 200 is a dark ground.
  EXPECT_LT(Brightness(ground), 200);
  EXPECT_GT(PixelAt({-2, 1, 0})[1], 120);                           // the green box's top
  EXPECT_GT(PixelAt({0, 1, 1})[2], 150);                            // the blue sphere
  EXPECT_GT(PixelAt({0, 0.5f, -2})[0], PixelAt({0, 0.5f, -2})[2]);  // the orange disc
  // The label's glyphs are white, in the top band of the screen and nowhere else.
  EXPECT_GT(WhitePixels(30, 0, 240, 50), 300);
  EXPECT_EQ(WhitePixels(0, 60, width, height), 0);
  EXPECT_EQ(WhitePixels(0, 0, 30, 50), 0);
}

TEST_F(RenderScene, DrawCallsDoNotGrowWithTheNumberOfObjectsOfAKind) {
  AddCamera({0, 30, -10}, {70, 0, 0});
  AddMesh(MeshRenderer::MeshKind::Plane, {0, 0, 0}, {3, 1, 3}, {0.2f, 0.2f, 0.25f}, "Ground");
  auto add = [&](int from, int to) {
    // Capsules fill a 10 x 10 grid with a spacing of 2, from -9 to 9 on both axes. Number 55 lands
    // on x = 5 * 2 - 9 = 1 and z = 1, which is the spot probed at the end.
    for (int i = from; i < to; ++i)
      AddMesh(MeshRenderer::MeshKind::Capsule,
              {static_cast<float>(i % 10) * 2 - 9, 1, static_cast<float>(i / 10) * 2 - 9}, {0.8f, 0.8f, 0.8f},
              {0.3f, 0.8f, 0.3f});
  };
  add(0, 5);
  Frame();
  const int few = renderer->stats().drawCalls;
  // One batch is the ground plane and the other holds the capsules, however many there are.
  EXPECT_EQ(renderer->stats().meshBatches, 2);
  add(5, 100);
  Frame();
  EXPECT_EQ(renderer->stats().drawCalls, few);
  // 100 capsules and the ground plane.
  EXPECT_EQ(renderer->stats().meshInstances, 101);
  EXPECT_GT(PixelAt({1, 1, 1})[1], 120);  // the last capsules are drawn
}

}  // namespace
