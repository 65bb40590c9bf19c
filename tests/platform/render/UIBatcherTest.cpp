/*
 * Turns canvases into sprite batches without a GPU and inspects the vertices, indices and draws
 * that result. A test builds a small hierarchy, calls tw.Step so that layout and input take
 * effect, then Build, and reads the batch. Overlay canvases are drawn in view 0 in screen pixels;
 * a canvas placed before a camera gets that camera's view and lies in the world. Build can be
 * repeated after a change, since it clears the batch first.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/UIBatcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// A 1080 x 1920 overlay canvas, gathered the way the renderer gathers it.
struct UIFixture : ::testing::Test {
  TestWorld tw;
  // Declaration order matters: sprites and fonts are constructed from the atlas, and the batcher
  // from both of them, so each must be declared after what it uses.
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
  FontLibrary fonts{atlas};
  UIBatcher batcher{sprites, fonts};
  SpriteBatch batch;
  Canvas* canvas = nullptr;

  UIFixture() {
    tw.Create("EventSystem").AddComponent<EventSystem>();
    canvas = &tw.Create("Canvas").AddComponent<Canvas>();
  }
  // Creates a child whose size and offset are set in canvas units. With the default anchors, an
  // offset of (0, 0) puts it in the middle of its parent.
  GameObject& Element(Transform& parent, Vector2 at, Vector2 size) {
    GameObject& go = tw->CreateGameObject("Element", &parent);
    auto& rt = RectTransform::Of(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return go;
  }
  void Build() {
    // Without the clear, vertices of an earlier Build would stay in front and FirstColor would
    // keep reading them.
    batch.Clear();
    batcher.Build(tw->GetModule<UIModule>().canvases(), batch);
  }
  Color FirstColor() const {
    // Converts the first vertex's bytes back to the 0 to 1 range. The batch must hold a vertex.
    // Byte storage is why callers compare within 0.01: 0.5 comes back as about 0.498 or 0.502.
    const uint8_t* c = batch.vertices().front().color;
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
  }
};

TEST_F(UIFixture, ImagesAreDrawnInScreenPixelsWithTheirGroupAlpha) {
  GameObject& panel = Element(canvas->transform(), {0, 0}, {200, 100});
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  panel.AddComponent<Image>().color = {1, 0, 0, 1};
  tw.Step();
  Build();
  // One plain image is one quad of four vertices. Its centre is (540, 960) and its half size (100,
  // 50), which gives the corners (440, 910) and (640, 1010) below.
  ASSERT_EQ(batch.vertices().size(), 4u);
  // The canvas centre is the screen centre; the reference and the screen are the same size.
  EXPECT_EQ(batch.vertices()[0].position, Vector3(440, 910, 0));
  EXPECT_EQ(batch.vertices()[2].position, Vector3(640, 1010, 0));
  EXPECT_NEAR(FirstColor().a, 0.5f, 0.01f);
  ASSERT_EQ(batch.draws().size(), 1u);
  EXPECT_EQ(batch.draws()[0].view, 0);

  // No Step comes between this change and Build, so the group's alpha has to be read while
  // batching. At zero the image adds no vertices at all.
  panel.GetComponent<CanvasGroup>()->alpha = 0;
  Build();
  EXPECT_TRUE(batch.empty());
}

TEST_F(UIFixture, AButtonTintsItsGraphicWhenHoveredAndPressed) {
  GameObject& go = Element(canvas->transform(), {0, 0}, {300, 120});
  auto& image = go.AddComponent<Image>();
  auto& button = go.AddComponent<Button>();
  button.targetGraphic = &image;
  button.colors.highlightedColor = {0.8f, 0.8f, 0.8f, 1};
  button.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  tw.Step();
  Build();
  EXPECT_NEAR(FirstColor().r, 1.0f, 0.01f);
  // The button is centred at (540, 960) and is 300 x 120, so this point hits it. The Step that
  // follows is needed for the event system to pass the pointer on to the button.
  tw.PointerMove({540, 960});
  tw.Step();
  Build();
  EXPECT_NEAR(FirstColor().r, 0.8f, 0.01f);
  tw.PointerDown({540, 960});
  tw.Step();
  Build();
  EXPECT_NEAR(FirstColor().r, 0.5f, 0.01f);
  tw.PointerUp();
  // Releasing alone would leave the pointer over the button and so the hover tint; moving away is
  // what restores the normal colour.
  tw.PointerMove({10, 10});
  tw.Step();
  Build();
  EXPECT_NEAR(FirstColor().r, 1.0f, 0.01f);
}

TEST_F(UIFixture, CanvasesDrawByOrderAndHiddenOnesNotAtAll) {
  auto& top = tw.Create("Top").AddComponent<Canvas>();
  top.sortingOrder = 5;
  Element(top.transform(), {0, 0}, {10, 10}).AddComponent<Image>().color = Color::blue();
  // The blue image was created before this red one, so the order checked below cannot come from
  // the order in which the images were made.
  Element(canvas->transform(), {0, 0}, {10, 10}).AddComponent<Image>().color = Color::red();
  GameObject& off = Element(canvas->transform(), {0, 0}, {10, 10});
  off.AddComponent<Text>().text = "hidden";
  off.SetActive(false);
  GameObject& nested = Element(canvas->transform(), {0, 0}, {10, 10});
  // Disabling a nested canvas also hides the image beneath it, although that image and its object
  // stay active. With the inactive text gone too, two graphics remain, or 8 vertices.
  nested.AddComponent<Canvas>().SetEnabled(false);
  Element(nested.transform(), {0, 0}, {10, 10}).AddComponent<Image>();
  tw.Step();
  Build();
  EXPECT_EQ(batcher.graphicsDrawn(), 2);
  ASSERT_EQ(batch.vertices().size(), 8u);
  // Drawn in index order: the red canvas (order 0) first, the blue one (order 5) over it.
  const uint8_t* first = batch.vertices()[batch.indices().front()].color;
  // The order is read through the indices, since they decide what is painted last; vertex order
  // alone would not show it.
  const uint8_t* last = batch.vertices()[batch.indices().back()].color;
  EXPECT_EQ(first[0], 255);
  EXPECT_EQ(last[2], 255);
}

TEST_F(UIFixture, CanvasesBeforeACameraDrawFirstInItsViewWhereTheCameraSeesThem) {
  GameObject& eye = tw.Create("Camera");
  eye.transform().SetPositionAndRotation({0, 10, -20}, Quaternion::Euler(20, 15, 0));
  auto& cam = eye.AddComponent<Camera>();
  cam.followVirtualCamera = false;
  auto& inWorld = tw.Create("InWorld").AddComponent<Canvas>();
  inWorld.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  inWorld.worldCamera = &cam;
  inWorld.planeDistance = 10;
  inWorld.sortingOrder = 50;  // still under the screen overlay
  Element(inWorld.transform(), {0, 0}, {200, 200}).AddComponent<Image>().color = Color::green();
  Element(canvas->transform(), {0, 0}, {10, 10}).AddComponent<Image>().color = Color::red();
  tw.Step();
  Build();
  ASSERT_EQ(batcher.cameras().size(), 1u);
  EXPECT_EQ(batcher.cameras()[0], &cam);
  // The camera canvas has sorting order 50 against the overlay's default, yet its draw comes
  // first: the kind of canvas ranks above the sorting order.
  ASSERT_EQ(batch.draws().size(), 2u);
  EXPECT_EQ(batch.draws()[0].view, 1);
  EXPECT_EQ(batch.draws()[1].view, 0);
  // The centre of the camera canvas lies on the camera's axis, at the screen's centre.
  Vector3 centre;
  // The average of the four corners is the quad's centre, whichever way the canvas is turned.
  // Projecting it back must give the screen centre and a depth equal to planeDistance, 10.
  for (int k = 0; k < 4; ++k) centre += batch.vertices()[static_cast<size_t>(k)].position;
  const Vector3 screen = cam.WorldToScreenPoint(centre / 4.0f);
  EXPECT_NEAR(screen.x, 540, 0.5f);
  EXPECT_NEAR(screen.y, 960, 0.5f);
  EXPECT_NEAR(screen.z, 10, 0.01f);
}

}  // namespace
