#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneBatcher.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// The batcher visits listed renderers only and remembers rig matrices within a frame: what it
// gathers must still be what a search of the scene and each part's own transform give.
struct GatherFixture : ::testing::Test {
  TestWorld tw;
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
  SceneBatcher batcher{sprites};
  Camera* camera = nullptr;

  GatherFixture() {
    GameObject& go = tw.Create("Camera");
    go.transform().SetPositionAndRotation({0, 20, 0}, Quaternion::Euler(90, 0, 0));
    camera = &go.AddComponent<Camera>();
  }
  MeshRenderer& Part(Transform* parent, Vector3 at, float yaw) {
    GameObject& go = tw.Create("Part");
    if (parent) go.transform().SetParent(parent, false);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalRotation(Quaternion::Euler(0, yaw, 10));
    go.transform().SetLocalScale({1.5f, 0.5f, 2.0f});
    return go.AddComponent<MeshRenderer>();
  }
  // The instance matrices gathered, in the order they were drawn (one material and mesh: one draw
  // in renderer order).
  std::vector<Matrix4x4> Gathered() {
    batcher.Collect(tw.world(), *camera);
    std::vector<Matrix4x4> out;
    for (const MeshInstance& i : batcher.meshes().instances()) out.push_back(i.model);
    return out;
  }
};

void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, const std::string& what) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << what << " element " << i;
}

TEST_F(GatherFixture, InstancesAreTheVisibleRenderersInCreationOrderWithTheirWorldMatrices) {
  // Two models of a root, a rig node and parts under both; one bare part.
  std::vector<MeshRenderer*> parts;
  for (int model = 0; model < 2; ++model) {
    GameObject& root = tw.Create("Model");
    root.transform().SetPositionAndRotation({3.0f * model, 0, 1}, Quaternion::Euler(0, 40.0f * model, 0));
    GameObject& rig = tw.Create("Rig");
    rig.transform().SetParent(&root.transform(), false);
    rig.transform().SetLocalPosition({0, 1, 0});
    rig.transform().SetLocalRotation(Quaternion::Euler(20, 0, 0));
    parts.push_back(&Part(&root.transform(), {0.5f, 0, 0}, 15));
    parts.push_back(&Part(&rig.transform(), {0, 0.5f, 0}, 30));
    parts.push_back(&Part(&rig.transform(), {0, 0, 0.5f}, 45));
  }
  parts.push_back(&Part(nullptr, {-2, 0, 0}, 60));

  auto expect = [&](const std::vector<MeshRenderer*>& visible, const char* step) {
    const std::vector<Matrix4x4> got = Gathered();
    ASSERT_EQ(got.size(), visible.size()) << step;
    for (size_t i = 0; i < got.size(); ++i)
      ExpectNear(got[i], visible[i]->transform().localToWorldMatrix(),
                 std::string(step) + " #" + std::to_string(i));
  };
  expect(parts, "all");
  // Off and on again, moved in between: the same place in the order, the new pose.
  parts[1]->SetEnabled(false);
  parts[4]->gameObject().SetActive(false);
  expect({parts[0], parts[2], parts[3], parts[5], parts[6]}, "two hidden");
  parts[0]->transform().parent()->Rotate({0, 25, 0});
  parts[4]->gameObject().SetActive(true);
  parts[1]->SetEnabled(true);
  expect(parts, "shown again");
  Destroy(parts[3]->transform().parent()->gameObject());  // the whole second model goes
  expect({parts[0], parts[1], parts[2], parts[6]}, "one destroyed");
  tw.Step();
  expect({parts[0], parts[1], parts[2], parts[6]}, "freed");
  // One made after the others comes last.
  parts.push_back(&Part(nullptr, {4, 0, 4}, 5));
  expect({parts[0], parts[1], parts[2], parts[6], parts[7]}, "one added");
}

TEST_F(GatherFixture, TheFirstEnabledLightLights) {
  Part(nullptr, {0, 0, 0}, 0);
  batcher.Collect(tw.world(), *camera);
  const Vector3 fallback = batcher.lightDirection();
  GameObject& a = tw.Create("Light A");
  a.transform().SetRotation(Quaternion::Euler(90, 0, 0));
  Light& first = a.AddComponent<Light>();
  first.intensity = 0.5f;
  GameObject& b = tw.Create("Light B");
  b.transform().SetRotation(Quaternion::Euler(30, 0, 0));
  b.AddComponent<Light>().intensity = 2.0f;

  struct Case {
    bool firstEnabled, firstActive;
    float intensity;
  } cases[] = {{true, true, 0.5f}, {false, true, 2.0f}, {true, false, 2.0f}, {true, true, 0.5f}};
  for (const Case& c : cases) {
    first.SetEnabled(c.firstEnabled);
    a.SetActive(c.firstActive);
    batcher.Collect(tw.world(), *camera);
    EXPECT_NEAR(batcher.lightColor().a, c.intensity, 1e-6f) << c.firstEnabled << c.firstActive;
  }
  Destroy(b);
  first.SetEnabled(false);
  batcher.Collect(tw.world(), *camera);
  EXPECT_NEAR(Vector3::Distance(batcher.lightDirection(), fallback), 0.0f, 1e-6f);
}

}  // namespace
