/*
 * Checks the state kept by line renderers, global shader values and render textures, without
 * drawing anything. The tests are independent, but the shader values live in static storage, so
 * that test clears them at its start and end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

TEST(LineRenderer, PointsAreKeptAndOutOfRangeIndicesAreRefused) {
  TestWorld tw;
  auto& line = tw.Create("Line").AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {1, 2, 3});
  line.SetPosition(1, {4, 5, 6});
  // Growing keeps the points already set and gives the new one a zero position.
  line.SetPositionCount(3);
  EXPECT_EQ(line.GetPosition(0), Vector3(1, 2, 3));
  EXPECT_EQ(line.GetPosition(2), Vector3::zero());
  line.SetPositionCount(1);
  EXPECT_EQ(line.positionCount(), 1);

  Debug::Capture capture;
  // Quiet mode is static, so it is switched back off right after the three calls that should
  // complain. The capture still records their messages, one per call, including the read at index
  // 5.
  Debug::SetQuiet(true);
  line.SetPosition(1, {9, 9, 9});
  line.SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line.GetPosition(5), Vector3::zero());
  Debug::SetQuiet(false);
  ASSERT_EQ(capture.written().size(), 3u);
  EXPECT_EQ(capture.written()[0], "LineRenderer: SetPosition index 1 out of bounds (positionCount 1)");
  EXPECT_EQ(line.positionCount(), 1);
  EXPECT_EQ(line.GetPosition(0), Vector3(1, 2, 3));

  line.SetWidth(0.5f);
  line.endWidth = 0.1f;
  line.widthMultiplier = 2.0f;
  // Halfway between 0.5 and 0.1 is 0.3, and the multiplier of 2 makes it 0.6.
  EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.6f);
}

TEST(ShaderGlobals, ValuesByNameAndIdAgreeAndTexturesReadNullOnceGone) {
  ShaderGlobals::Clear();
  int id = ShaderGlobals::PropertyToID("_ShadowScale");
  EXPECT_EQ(ShaderGlobals::PropertyToID("_ShadowScale"), id);
  EXPECT_NE(ShaderGlobals::PropertyToID("_ShadowIntensity"), id);
  EXPECT_EQ(ShaderGlobals::GetFloat(id), 0.0f);
  ShaderGlobals::SetFloat("_ShadowScale", 20.0f);
  EXPECT_EQ(ShaderGlobals::GetFloat(id), 20.0f);
  // Written by id and read by name, the reverse of the check above.
  ShaderGlobals::SetFloat(ShaderGlobals::PropertyToID("_ShadowIntensity"), 0.7f);
  EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_ShadowIntensity"), 0.7f);

  auto rt = std::make_unique<RenderTexture>(256, 256, 0);
  EXPECT_TRUE(rt->Create());
  uint64_t version = ShaderGlobals::version();
  ShaderGlobals::SetTexture("_ShadowTex", rt.get());
  EXPECT_GT(ShaderGlobals::version(), version);
  EXPECT_EQ(ShaderGlobals::GetTexture("_ShadowTex"), rt.get());
  // The globals do not keep the texture alive: after its owner frees it, the lookup must give null
  // and not the old pointer.
  rt.reset();
  EXPECT_EQ(ShaderGlobals::GetTexture("_ShadowTex"), nullptr);
  ShaderGlobals::Clear();
  // The id from before Clear can still be used, but its value is back to zero.
  EXPECT_EQ(ShaderGlobals::GetFloat(id), 0.0f);
}

TEST(RenderTexture, ARenderTextureWithoutPixelsCannotBeCreated) {
  // One side of zero is enough for Create to fail, even with a height of 128.
  RenderTexture empty(0, 128);
  EXPECT_FALSE(empty.Create());
  EXPECT_FALSE(empty.IsCreated());
  RenderTexture rt(64, 32);
  EXPECT_TRUE(rt.Create());
  rt.Release();
  EXPECT_FALSE(rt.IsCreated());
}

}  // namespace
