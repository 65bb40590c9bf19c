#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"

using namespace Engine;

namespace {

// Each instance is told apart by its model's x translation: the order it was added in.
Matrix4x4 Tagged(int tag) {
  Matrix4x4 m;
  m.at(0, 3) = static_cast<float>(tag);
  return m;
}

TEST(RenderQueueTest, OpaqueGroupsKeepTheirOrderAndTranslucentOnesGoFarToNearEarlierFirstOnATie) {
  const Material& plain = Material::Get("Default");
  const Material& glow = Material::Get("Glow");
  using Mesh = MeshRenderer::MeshKind;
  struct Added {
    Mesh mesh;
    const Material* material;
    float alpha, depth;
  } added[] = {
      {Mesh::Box, &plain, 1, 5},       {Mesh::Sphere, &plain, 1, 3},  {Mesh::Box, &glow, 1, 9},
      {Mesh::Box, &plain, 0.5f, 10},   {Mesh::Box, &plain, 1, 1},     {Mesh::Sphere, &plain, 1, 8},
      {Mesh::Sphere, &glow, 0.5f, 10}, {Mesh::Box, &glow, 1, 2},      {Mesh::Box, &plain, 0.5f, 30},
      {Mesh::Box, &plain, 1, 7},       {Mesh::Box, &plain, 0.5f, 10},
  };
  RenderQueue queue;
  for (int round = 0; round < 2; ++round) {  // the buffers are kept: a second frame is the same
    queue.Clear();
    for (int i = 0; i < static_cast<int>(std::size(added)); ++i)
      queue.Add(added[i].mesh, *added[i].material, Tagged(i), {1, 1, 1, added[i].alpha}, added[i].depth);
    queue.Finish();

    std::vector<int> order;
    for (const MeshInstance& m : queue.instances()) order.push_back(static_cast<int>(m.model.at(0, 3)));
    // The opaque groups come in key order, whichever that is; inside each, the order of adding.
    ASSERT_EQ(order.size(), std::size(added));
    const std::vector<int> translucent(order.end() - 4, order.end());
    EXPECT_EQ(translucent, (std::vector<int>{8, 3, 6, 10})) << "far to near, ties as added";
    std::map<std::pair<int, const Material*>, std::vector<int>> groups;
    for (size_t k = 0; k + 4 < order.size(); ++k) {
      const Added& a = added[order[k]];
      groups[{static_cast<int>(a.mesh), a.material}].push_back(order[k]);
    }
    EXPECT_EQ((groups[{static_cast<int>(Mesh::Box), &plain}]), (std::vector<int>{0, 4, 9}));
    EXPECT_EQ((groups[{static_cast<int>(Mesh::Sphere), &plain}]), (std::vector<int>{1, 5}));
    EXPECT_EQ((groups[{static_cast<int>(Mesh::Box), &glow}]), (std::vector<int>{2, 7}));

    // One draw per group, each over consecutive instances.
    const auto& batches = queue.batches();
    int first = 0;
    for (const DrawBatch& b : batches) {
      EXPECT_EQ(b.first, first);
      first += b.count;
    }
    EXPECT_EQ(first, static_cast<int>(std::size(added)));
    int opaqueDraws = 0;
    for (const DrawBatch& b : batches) opaqueDraws += b.transparent ? 0 : 1;
    EXPECT_EQ(opaqueDraws, 3);
  }
}

}  // namespace
