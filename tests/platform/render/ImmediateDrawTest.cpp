#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/engine/Debug.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

TEST(ImmediateDraw, QuadsBecomeTwoTrianglesOverTheirCornersInTheOrderGiven) {
  TestWorld tw;
  RenderTexture target(64, 64);
  tw.Step();
  GL::SetRenderTarget(&target);
  GL::Clear(true, true, Color::white());
  GL::PushMatrix();
  GL::LoadOrtho();
  ASSERT_TRUE(Material::Get("BlobShadow").SetPass(0));
  GL::Begin(GL::QUADS);
  for (int q = 0; q < 2; ++q) {
    const float o = static_cast<float>(q);
    GL::TexCoord2(0, 1);
    GL::Vertex3(o, 0, 0);
    GL::TexCoord2(0, 0);
    GL::Vertex3(o, 1, 0);
    GL::TexCoord2(1, 0);
    GL::Vertex3(o + 1, 1, 0);
    GL::TexCoord2(1, 1);
    GL::Vertex3(o + 1, 0, 0);
  }
  GL::Vertex3(9, 9, 9);  // an unfinished quad is dropped
  GL::End();
  GL::PopMatrix();
  GL::SetRenderTarget(nullptr);

  const auto& cmds = GL::commands();
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].kind, GL::Command::Kind::SetTarget);
  EXPECT_EQ(cmds[0].target.get(), &target);
  EXPECT_EQ(cmds[1].kind, GL::Command::Kind::Clear);
  ASSERT_EQ(cmds[2].kind, GL::Command::Kind::Draw);
  EXPECT_EQ(cmds[2].material, &Material::Get("BlobShadow"));
  EXPECT_EQ(cmds[2].indexCount, 12);
  // The ortho projection maps (0, 0) and (1, 1) to the corners of the target.
  EXPECT_EQ(cmds[2].projection.MultiplyPoint({1, 1, 0}), Vector3(1, 1, 0));
  EXPECT_EQ(cmds[2].projection.MultiplyPoint({0, 0, 0}), Vector3(-1, -1, 0));
  EXPECT_EQ(cmds[3].target.get(), nullptr);
  const std::vector<uint32_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  EXPECT_EQ(GL::indices(), expected);
  EXPECT_EQ(GL::vertices()[1].uv, Vector2(0, 0));
  EXPECT_EQ(GL::vertices()[7].position, Vector3(2, 0, 0));

  // The next frame records afresh.
  tw.Step();
  GL::Begin(GL::TRIANGLES);
  GL::Vertex3(0, 0, 0);
  GL::Vertex3(1, 0, 0);
  GL::Vertex3(0, 1, 0);
  GL::End();
  EXPECT_EQ(GL::commands().size(), 1u);
  EXPECT_EQ(GL::indices(), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(ImmediateDraw, MisuseIsReportedAndRecordsNothing) {
  TestWorld tw;
  Debug::Capture capture;
  Debug::SetQuiet(true);
  GL::Vertex3(0, 0, 0);
  GL::End();
  GL::PopMatrix();
  EXPECT_FALSE(Material::Get("Unlit").SetPass(1));
  Debug::SetQuiet(false);
  ASSERT_EQ(capture.written().size(), 4u);
  EXPECT_EQ(capture.written()[0], "GL: GL.Vertex outside GL.Begin");
  EXPECT_EQ(capture.written()[3], "Material: Material 'Unlit' has no pass 1");
  EXPECT_TRUE(GL::commands().empty());
  EXPECT_TRUE(GL::vertices().empty());
}

}  // namespace
