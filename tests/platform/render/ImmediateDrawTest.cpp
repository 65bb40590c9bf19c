/*
 * Tests the immediate drawing calls by reading back the commands, vertices and indices they
 * record. The drawing state is static, so each test works through a world, whose step starts a new
 * recording. A test picks a material pass, gives vertices between Begin and End, singly or as bulk
 * quads, and compares the lists. The last two tests check that misuse is logged and produces no
 * draw command.
 */
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "TestWorld.h"
#include "platform/engine/Debug.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// Copies the span into a vector, because std::span has no equality operator to compare with the
// expected list.
std::vector<uint32_t> Indices() {
  const std::span<const uint32_t> all = ImmediateDraw::indices();
  return {all.begin(), all.end()};
}

TEST(ImmediateDraw, QuadsBecomeTwoTrianglesOverTheirCornersInTheOrderGiven) {
  TestWorld tw;
  RenderTexture target(64, 64);
  tw.Step();
  ImmediateDraw::SetRenderTarget(&target);
  ImmediateDraw::Clear(true, true, Color::white());
  ImmediateDraw::PushMatrix();
  ImmediateDraw::LoadOrtho();
  ASSERT_TRUE(Material::Get("BlobShadow").SetPass(0));
  ImmediateDraw::Begin(ImmediateDraw::QUADS);
  for (int q = 0; q < 2; ++q) {
    // Shifts the second unit square one to the right, so the quads sit side by side from x = 0 to
    // 2.
    const float o = static_cast<float>(q);
    ImmediateDraw::TexCoord2(0, 1);
    ImmediateDraw::Vertex3(o, 0, 0);
    ImmediateDraw::TexCoord2(0, 0);
    ImmediateDraw::Vertex3(o, 1, 0);
    ImmediateDraw::TexCoord2(1, 0);
    ImmediateDraw::Vertex3(o + 1, 1, 0);
    ImmediateDraw::TexCoord2(1, 1);
    ImmediateDraw::Vertex3(o + 1, 0, 0);
  }
  ImmediateDraw::Vertex3(9, 9, 9);  // an unfinished quad is dropped
  ImmediateDraw::End();
  ImmediateDraw::PopMatrix();
  ImmediateDraw::SetRenderTarget(nullptr);

  const auto& cmds = ImmediateDraw::commands();
  // Target, clear, draw and target again. The matrix calls and SetPass add no command of their
  // own; they show up in the draw's projection and material.
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].kind, ImmediateDraw::Command::Kind::SetTarget);
  EXPECT_EQ(cmds[0].target.get(), &target);
  EXPECT_EQ(cmds[1].kind, ImmediateDraw::Command::Kind::Clear);
  ASSERT_EQ(cmds[2].kind, ImmediateDraw::Command::Kind::Draw);
  EXPECT_EQ(cmds[2].material, &Material::Get("BlobShadow"));
  EXPECT_EQ(cmds[2].indexCount, 12);
  // The ortho projection maps (0, 0) and (1, 1) to the corners of the target.
  EXPECT_EQ(cmds[2].projection.MultiplyPoint({1, 1, 0}), Vector3(1, 1, 0));
  EXPECT_EQ(cmds[2].projection.MultiplyPoint({0, 0, 0}), Vector3(-1, -1, 0));
  EXPECT_EQ(cmds[3].target.get(), nullptr);
  // Each quad is split along the diagonal from its first to its third corner; the second repeats
  // the pattern with 4 added.
  const std::vector<uint32_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  EXPECT_EQ(Indices(), expected);
  // A texture coordinate applies to the vertex given after it, so the second vertex has the second
  // pair.
  EXPECT_EQ(ImmediateDraw::vertices()[1].uv, Vector2(0, 0));
  EXPECT_EQ(ImmediateDraw::vertices()[7].position, Vector3(2, 0, 0));

  // The next frame records afresh.
  tw.Step();
  ImmediateDraw::Begin(ImmediateDraw::TRIANGLES);
  ImmediateDraw::Vertex3(0, 0, 0);
  ImmediateDraw::Vertex3(1, 0, 0);
  ImmediateDraw::Vertex3(0, 1, 0);
  ImmediateDraw::End();
  EXPECT_EQ(ImmediateDraw::commands().size(), 1u);
  // Numbering starts at 0 again, so nothing of the previous frame's eight corners is left.
  EXPECT_EQ(Indices(), (std::vector<uint32_t>{0, 1, 2}));
}

// Quads added in bulk are indexed as if given a vertex at a time, after those that were; their
// corners are the caller's to write, with the colour a vertex given alone would take.
TEST(ImmediateDraw, QuadsAddedAtOnceFollowTheOnesGivenByVertex) {
  TestWorld tw;
  tw.Step();
  ASSERT_TRUE(Material::Get("BlobShadow").SetPass(0));
  ImmediateDraw::Color(Color::red());
  ImmediateDraw::Begin(ImmediateDraw::QUADS);
  // Four vertices finish one quad, which matters because AddQuads refuses to start inside an
  // unfinished one.
  for (int i = 0; i < 4; ++i) ImmediateDraw::Vertex3(static_cast<float>(i), 0, 0);
  ImmediateDraw::Vertex* v = ImmediateDraw::AddQuads(2);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(ImmediateDraw::currentColor(), Color::red());
  // AddQuads(2) makes room for 2 * 4 = 8 corners, which are filled in before End. The colour has
  // to be written too, as it is part of the vertex being assigned.
  for (int i = 0; i < 8; ++i) v[i] = {{static_cast<float>(10 + i), 0, 0}, {}, ImmediateDraw::currentColor()};
  ImmediateDraw::End();
  // Changing the colour after End must not touch recorded vertices, which are all still expected
  // to be red below.
  ImmediateDraw::Color(Color::white());
  EXPECT_EQ(ImmediateDraw::currentColor(), Color::white());

  const std::vector<uint32_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
  EXPECT_EQ(Indices(), expected);
  const auto& vertices = ImmediateDraw::vertices();
  ASSERT_EQ(vertices.size(), 12u);
  EXPECT_EQ(vertices[4].position, Vector3(10, 0, 0));
  // The last bulk corner: index 4 + 7 = 11, x = 10 + 7 = 17.
  EXPECT_EQ(vertices[11].position, Vector3(17, 0, 0));
  for (const ImmediateDraw::Vertex& each : vertices) EXPECT_EQ(each.color, Color::red());
  ASSERT_EQ(ImmediateDraw::commands().size(), 1u);
  EXPECT_EQ(ImmediateDraw::commands()[0].indexCount, 18);
}

// Tries bulk quads outside Begin, in a triangle list and in the middle of a quad. Each returns
// null and logs a message.
TEST(ImmediateDraw, QuadsAddedAtOnceOnlyIntoAWholeQuadList) {
  TestWorld tw;
  tw.Step();
  Debug::Capture capture;
  Debug::SetQuiet(true);
  EXPECT_EQ(ImmediateDraw::AddQuads(1), nullptr);
  ImmediateDraw::Begin(ImmediateDraw::TRIANGLES);
  EXPECT_EQ(ImmediateDraw::AddQuads(1), nullptr);
  ImmediateDraw::End();
  ImmediateDraw::Begin(ImmediateDraw::QUADS);
  ImmediateDraw::Vertex3(0, 0, 0);
  EXPECT_EQ(ImmediateDraw::AddQuads(1), nullptr);
  // Asking for no quads also returns null but logs nothing, which is why only three messages are
  // expected.
  EXPECT_EQ(ImmediateDraw::AddQuads(0), nullptr);
  ImmediateDraw::End();
  // Comes before the assertions, since a failing ASSERT leaves the test at once and would keep
  // logging quiet for later tests.
  Debug::SetQuiet(false);
  ASSERT_EQ(capture.written().size(), 3u);
  EXPECT_EQ(capture.written()[0], "ImmediateDraw: ImmediateDraw.AddQuads outside ImmediateDraw.Begin(QUADS)");
  EXPECT_EQ(capture.written()[1], "ImmediateDraw: ImmediateDraw.AddQuads outside ImmediateDraw.Begin(QUADS)");
  EXPECT_EQ(capture.written()[2], "ImmediateDraw: ImmediateDraw.AddQuads inside an unfinished quad");
  // The lone vertex stays in the list, but with no whole quad it gets no index and so no draw.
  EXPECT_TRUE(ImmediateDraw::vertices().size() == 1u && ImmediateDraw::indices().empty());
  EXPECT_TRUE(ImmediateDraw::commands().empty());
}

// Four wrong calls give four messages in call order, so the last one belongs to SetPass, which
// also returns false for a pass the material lacks.
TEST(ImmediateDraw, MisuseIsReportedAndRecordsNothing) {
  TestWorld tw;
  Debug::Capture capture;
  Debug::SetQuiet(true);
  ImmediateDraw::Vertex3(0, 0, 0);
  ImmediateDraw::End();
  ImmediateDraw::PopMatrix();
  EXPECT_FALSE(Material::Get("Unlit").SetPass(1));
  Debug::SetQuiet(false);
  ASSERT_EQ(capture.written().size(), 4u);
  EXPECT_EQ(capture.written()[0], "ImmediateDraw: ImmediateDraw.Vertex outside ImmediateDraw.Begin");
  EXPECT_EQ(capture.written()[3], "Material: Material 'Unlit' has no pass 1");
  EXPECT_TRUE(ImmediateDraw::commands().empty());
  EXPECT_TRUE(ImmediateDraw::vertices().empty());
}

}  // namespace
