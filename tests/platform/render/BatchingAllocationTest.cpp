/*
 * Proves that gathering a frame of scene and UI drawing makes no heap allocations once its buffers
 * have grown. It builds a world with meshes, a sprite, a line, particles and a small canvas, then
 * runs the same frame routine over and over. Warm-up frames and one full round of changes come
 * first; only an identical second round is counted.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "TestWorld.h"
#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneBatcher.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/UIBatcher.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"

namespace {

using namespace Engine;

TEST(BatchingAllocation, GatheringASteadyFrameAllocatesNothing) {
  Pitfray::Testing::TestWorld tw;
  // The sprites and fonts share this atlas and the batchers are built on them, so this order of
  // declaration also destroys the users before what they use.
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
  FontLibrary fonts{atlas};
  SceneBatcher scene{sprites};
  UIBatcher ui{sprites, fonts};
  SpriteBatch uiBatch;

  GameObject& cam = tw.Create("Camera");
  cam.transform().SetPositionAndRotation({0, 20, -10}, Quaternion::Euler(60, 0, 0));
  auto& camera = cam.AddComponent<Camera>();
  for (int i = 0; i < 40; ++i) {
    GameObject& go = tw.Create("Enemy");
    // Lays the 40 objects out in 5 rows of 8: number 13 gets x = 5 - 4 = 1 and z = 1 - 2 = -1.
    go.transform().SetPosition({static_cast<float>(i % 8) - 4, 0.5f, static_cast<float>(i / 8) - 2});
    auto& mesh = go.AddComponent<MeshRenderer>();
    mesh.mesh = i % 3 == 0 ? MeshRenderer::MeshKind::Capsule : MeshRenderer::MeshKind::Box;
    // Every fifth object is half transparent, so the batcher meets both opaque and translucent
    // meshes.
    mesh.color = {0.3f, 0.8f, 0.3f, i % 5 == 0 ? 0.5f : 1.0f};
  }
  GameObject& marker = tw.Create("Marker");
  marker.transform().SetRotation(Quaternion::Euler(90, 0, 0));
  marker.AddComponent<SpriteRenderer>().sprite = "Ring";
  tw.Create("Line").AddComponent<LineRenderer>().SetPositions({{0, 0.1f, 0}, {2, 0.1f, 1}, {4, 0.1f, 0}});
  auto& fire = tw.Create("Fire").AddComponent<ParticleSystem>();
  fire.main.maxParticles = 200;
  fire.main.startLifetime = 1.0f;
  // 300 a second, each living one second, would mean about 300 alive; the limit of 200 is reached
  // first and holds the count steady.
  fire.emission.rateOverTime = 300.0f;
  fire.sizeOverLifetime = {true, 1.0f, 0.2f};

  GameObject& canvas = tw.Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& label = tw->CreateGameObject("Round", &canvas.transform());
  RectTransform::Of(label).SetSizeDelta({600, 120});
  auto& text = label.AddComponent<Text>();
  text.text = "<b>ROUND</b> <size=120%>2</size>/<color=#ffcc00>3</color>";
  label.AddComponent<Outline>();
  GameObject& bar = tw->CreateGameObject("Bar", &canvas.transform());
  RectTransform::Of(bar).SetAnchoredPosition({0, -200});
  auto& fill = bar.AddComponent<Image>();
  fill.type = Image::Type::Filled;
  fill.SetFillAmount(0.6f);

  auto frame = [&] {
    tw.Step();
    scene.Collect(tw.world(), camera);
    // The batch is refilled every frame; without this its contents would pile up and its buffers
    // would keep growing.
    uiBatch.Clear();
    ui.Build(tw->GetModule<UIModule>().canvases(), uiBatch);
  };
  for (int i = 0; i < 90; ++i) frame();  // the particles reach their steady count
  // These checks make sure that there is something to gather, since an empty frame would also
  // allocate nothing. The two UI graphics are the text and the image; the outline is not counted
  // separately.
  ASSERT_EQ(scene.meshes().instances().size(), 40u);
  ASSERT_GT(scene.flat().draws().size(), 0u);
  ASSERT_EQ(ui.graphicsDrawn(), 2);

  // A minute of fills and reveals, twice: buffers grow the first time round, if at all, and
  // are reused the second.
  auto minute = [&] {
    for (int i = 0; i < 60; ++i) {
      // Goes from 0.30 to 0.89 over the 60 frames, while the visible characters below run from 0
      // to 11 five times.
      fill.SetFillAmount(0.3f + 0.01f * static_cast<float>(i));
      text.maxVisibleCharacters = i % 12;
      frame();
    }
  };
  minute();
  // Created only after the first round, so growth during that round is not counted.
  Pitfray::Testing::CountAllocations counter;
  minute();
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
