/*
 * Checks how the mesh renderers of a scene are grouped into instanced draws. Tests fill a headless
 * world through Add, then call Batches, which runs the batcher's Collect and returns the resulting
 * draw list. Each draw names a range, first and count, in the instance list that Collect also
 * fills, so the last test follows that range to check the order inside a draw.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneBatcher.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// A headless world seen from above, gathered the way the renderer gathers it.
struct SceneFixture : ::testing::Test {
  TestWorld tw;
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
  SceneBatcher batcher{sprites};
  Camera* camera = nullptr;

  SceneFixture() {
    GameObject& go = tw.Create("Camera");
    // Pitched down by 90 degrees from y = 20, the camera sees an object at height y at depth 20 -
    // y, which the translucency test relies on.
    go.transform().SetPositionAndRotation({0, 20, 0}, Quaternion::Euler(90, 0, 0));
    camera = &go.AddComponent<Camera>();
  }
  MeshRenderer& Add(MeshRenderer::MeshKind mesh, Vector3 at, const char* material = "",
                    Color color = Color::white()) {
    GameObject& go = tw.Create("Mesh");
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material = material;
    r.color = color;
    return r;
  }
  const std::vector<DrawBatch>& Batches() {
    batcher.Collect(tw.world(), *camera);
    return batcher.meshes().batches();
  }
};

TEST_F(SceneFixture, ManyObjectsOfOneMeshAndMaterialAreOneDraw) {
  for (int n : {1, 10, 200}) {
    // Counts on from what the last Collect gathered, so each round only tops the scene up: 1
    // object, then 9 more, then 190 more.
    for (int i = static_cast<int>(batcher.meshes().instances().size()); i < n; ++i)
      Add(MeshRenderer::MeshKind::Capsule, {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)}, "",
          {0.2f, 0.8f, 0.3f});
    ASSERT_EQ(Batches().size(), 1u) << n << " enemies";
    EXPECT_EQ(Batches()[0].count, n);
  }
  // Per-instance colours do not split the draw.
  Add(MeshRenderer::MeshKind::Capsule, {0, 0, 0}, "", Color::red());
  EXPECT_EQ(Batches().size(), 1u);
}

TEST_F(SceneFixture, MeshesAndMaterialsEachGetADrawAndDisabledRenderersNone) {
  Add(MeshRenderer::MeshKind::Box, {0, 0, 0});
  Add(MeshRenderer::MeshKind::Sphere, {1, 0, 0});
  Add(MeshRenderer::MeshKind::Box, {2, 0, 0}, "Glow");
  Add(MeshRenderer::MeshKind::Box, {3, 0, 0});
  Add(MeshRenderer::MeshKind::Box, {4, 0, 0}).SetEnabled(false);
  GameObject& hidden = Add(MeshRenderer::MeshKind::Box, {5, 0, 0}).gameObject();
  hidden.SetActive(false);
  const auto& batches = Batches();
  // The two plain boxes share a draw, while the sphere and the Glow box get one each: 2 + 1 + 1 =
  // 4 instances.
  ASSERT_EQ(batches.size(), 3u);
  int total = 0;
  for (const DrawBatch& b : batches) total += b.count;
  EXPECT_EQ(total, 4);
}

TEST_F(SceneFixture, TranslucentInstancesDrawAfterOpaqueOnesFarToNear) {
  Add(MeshRenderer::MeshKind::Box, {0, 0, 0}, "", {1, 1, 1, 0.5f});   // 20 from the camera
  Add(MeshRenderer::MeshKind::Box, {0, 10, 0}, "", {1, 1, 1, 0.5f});  // 10
  Add(MeshRenderer::MeshKind::Box, {0, -5, 0}, "", {1, 1, 1, 0.5f});  // 25
  Add(MeshRenderer::MeshKind::Box, {1, 0, 0});
  const auto& batches = Batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_FALSE(batches[0].transparent);
  EXPECT_TRUE(batches[1].transparent);
  ASSERT_EQ(batches[1].count, 3);
  const auto& inst = batcher.meshes().instances();
  float y[3];
  // Element (1, 3) of the model is its y translation, and first turns an index within the draw
  // into one for the whole instance list.
  for (int i = 0; i < 3; ++i) y[i] = inst[static_cast<size_t>(batches[1].first + i)].model.at(1, 3);
  EXPECT_FLOAT_EQ(y[0], -5);
  EXPECT_FLOAT_EQ(y[1], 0);
  EXPECT_FLOAT_EQ(y[2], 10);
}

}  // namespace
