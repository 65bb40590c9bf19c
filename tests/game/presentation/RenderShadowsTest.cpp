/*
 * Checks how shadow casters are turned into quads in a shadow texture and which values the shader
 * gets. RenderShadows records its drawing through ImmediateDraw, and the tests read the recorded
 * commands and vertices instead of pixels. A caster's ground position is divided by the world size
 * and shifted by 0.5, so the covered area fills the unit square. Shader values are published on
 * initialisation, while the quads are recorded anew each frame.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/presentation/RenderShadows.h"
#include "game/presentation/ShadowCaster.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShaderGlobals.h"

using namespace Engine;
using Pitfray::RenderShadows;
using Pitfray::ShadowCaster;
using Pitfray::Testing::TestWorld;

namespace {

struct ShadowsFixture : ::testing::Test {
  TestWorld tw;
  RenderTexture texture{256, 256, 0};
  RenderShadows* shadows = nullptr;

  // Shader globals are shared by the whole process, so they are cleared before and after each test
  // to keep published values from leaking.
  ShadowsFixture() { ShaderGlobals::Clear(); }
  ~ShadowsFixture() override { ShaderGlobals::Clear(); }

  // The component is returned before its first frame, so a test can still change settings that are
  // read on initialisation.
  RenderShadows& Make(float worldSize, float intensity = 1.0f) {
    shadows = &tw.Create("Shadows").AddComponent<RenderShadows>();
    shadows->material = &Material::Get("BlobShadow");
    shadows->renderTexture = &texture;
    shadows->worldSize = worldSize;
    shadows->shadowIntensity = intensity;
    return *shadows;
  }
  ShadowCaster& Caster(Vector3 at, float size = 2.0f, Transform* parent = nullptr) {
    GameObject& go = tw->CreateGameObject("Caster", parent);
    go.transform().SetPosition(at);
    auto& c = go.AddComponent<ShadowCaster>();
    c.shadowSize = size;
    return c;
  }
  // The quads of the frame's recording: centre and side of each.
  std::vector<std::pair<Vector2, float>> Quads() const {
    std::vector<std::pair<Vector2, float>> out;
    const auto& v = ImmediateDraw::vertices();
    // Each quad takes four vertices, and the first and third are opposite corners, enough for the
    // centre and the side. The bound on i + 3 leaves out an incomplete quad.
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
      Vector2 lo(v[i].position.x, v[i].position.y), hi(v[i + 2].position.x, v[i + 2].position.y);
      out.push_back({(lo + hi) * 0.5f, hi.x - lo.x});
    }
    return out;
  }
};

TEST_F(ShadowsFixture, ACasterDrawsAQuadAtItsMappedPositionInThePartsCornerOrder) {
  // x is 5 / 20 + 0.5 = 0.75 and y, taken from z, is -5 / 20 + 0.5 = 0.25. The size 2 / 20 = 0.1
  // reaches 0.05 to each side, which gives the corners below.
  Make(20).shadowCasters.push_back(&Caster({5, 0, -5}));
  tw.Step();
  const auto& cmds = ImmediateDraw::commands();
  // The order is to set the target, clear it to white, draw the quads and set the target back to
  // none. Without the last command later drawing would still go to the shadow texture.
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].target.get(), &texture);
  EXPECT_TRUE(cmds[1].clearColor && cmds[1].clearDepth);
  EXPECT_EQ(cmds[1].background, Color::white());
  EXPECT_EQ(cmds[2].material, &Material::Get("BlobShadow"));
  EXPECT_EQ(cmds[2].projection.MultiplyPoint({1, 1, 0}), Vector3(1, 1, 0));
  EXPECT_EQ(cmds[3].target.get(), nullptr);

  const auto& v = ImmediateDraw::vertices();
  ASSERT_EQ(v.size(), 4u);
  // Corners run from low left up and round to low right, while the texture's v goes the other way,
  // from 1 at the low edge to 0 at the high one.
  const Vector2 corners[4] = {{0.7f, 0.2f}, {0.7f, 0.3f}, {0.8f, 0.3f}, {0.8f, 0.2f}};
  const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[i].position.x, corners[i].x, 1e-6f) << i;
    EXPECT_NEAR(v[i].position.y, corners[i].y, 1e-6f) << i;
    EXPECT_EQ(v[i].position.z, 0.0f);
    EXPECT_EQ(v[i].uv, uvs[i]) << i;
    EXPECT_EQ(v[i].color, ImmediateDraw::currentColor()) << i;
  }
  const auto indices = ImmediateDraw::indices();
  // Two triangles that share the diagonal from corner 0 to corner 2.
  EXPECT_EQ(std::vector<uint32_t>(indices.begin(), indices.end()), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(ShadowsFixture, BlobsGrowWithHeightAndFollowTheirCastersEveryFrame) {
  ShadowCaster& caster = Caster({5, 10, -5});
  // At height 10 the size of 2 has grown to 3, so the quad's side is 3 / 20 = 0.15. Back on the
  // ground it is 2 / 20 = 0.1.
  EXPECT_FLOAT_EQ(caster.ShadowSize(), 3.0f);
  EXPECT_EQ(caster.Position(), Vector2(5, -5));
  Make(20).shadowCasters.push_back(&caster);
  tw.Step();
  ASSERT_EQ(Quads().size(), 1u);
  EXPECT_NEAR(Quads()[0].second, 0.15f, 1e-6f);
  // Opposite edges of the area: -10 / 20 + 0.5 = 0 and 10 / 20 + 0.5 = 1.
  caster.transform().SetPosition({-10, 0, 10});
  tw.Step();
  EXPECT_EQ(Quads()[0].first, Vector2(0, 1));
  EXPECT_NEAR(Quads()[0].second, 0.1f, 1e-6f);
}

TEST_F(ShadowsFixture, InitialisationPublishesTheShaderValues) {
  struct Case {
    float intensity, expected;
  };
  // The published value is one minus the intensity, so full intensity gives 0 and none gives 1.
  for (Case c : {Case{1.0f, 0.0f}, Case{0.3f, 0.7f}, Case{0.0f, 1.0f}}) {
    RenderShadows& s = Make(40, c.intensity);
    tw.Step();
    EXPECT_NEAR(ShaderGlobals::GetFloat(RenderShadows::ShadowIntensity), c.expected, 1e-6f);
    EXPECT_EQ(ShaderGlobals::GetFloat("_ShadowScale"), 40.0f);
    EXPECT_EQ(ShaderGlobals::GetTexture(RenderShadows::ShadowTex), &texture);
    Destroy(s.gameObject());
  }
  EXPECT_EQ(RenderShadows::ShadowScale, ShaderGlobals::PropertyToID("_ShadowScale"));
  // Settings changed later take effect when initialised again.
  RenderShadows& s = Make(40);
  tw.Step();
  // Changing the field alone publishes nothing; the shader keeps 40 until Initialise runs.
  s.worldSize = 80;
  s.Initialise();
  EXPECT_EQ(ShaderGlobals::GetFloat(RenderShadows::ShadowScale), 80.0f);
}

TEST_F(ShadowsFixture, GrabbedCastersAreTheActiveChildrenAtTheFirstFrameOnly) {
  RenderShadows& s = Make(100);
  s.grabShadowCasters = true;
  Caster({1, 0, 0}, 2, &s.transform());
  // Switched off before the first frame, so it is not grabbed. The one under Group is, so the
  // search goes deeper than direct children.
  Caster({2, 0, 0}, 2, &s.transform()).gameObject().SetActive(false);
  GameObject& group = tw->CreateGameObject("Group", &s.transform());
  Caster({3, 0, 0}, 2, &group.transform());
  tw.Step();
  ASSERT_EQ(s.shadowCasters.size(), 2u);
  // Added after the grab, so it must not appear. Over 100 units the grabbed casters lie at 1 / 100
  // + 0.5 = 0.51 and 3 / 100 + 0.5 = 0.53.
  Caster({4, 0, 0}, 2, &s.transform());
  tw.Step();
  ASSERT_EQ(Quads().size(), 2u);
  EXPECT_NEAR(Quads()[0].first.x, 0.51f, 1e-6f);
  EXPECT_NEAR(Quads()[1].first.x, 0.53f, 1e-6f);
}

TEST_F(ShadowsFixture, DestroyedCastersAndMissingPiecesDrawNothing) {
  RenderShadows& s = Make(20);
  ShadowCaster& gone = Caster({1, 0, 1});
  s.shadowCasters.push_back(&gone);
  s.shadowCasters.push_back(&Caster({2, 0, 2}));
  tw.Step();
  // The list still has an entry for the destroyed caster, which must be passed over. The remaining
  // quad is the other one, at 2 / 20 + 0.5 = 0.6.
  Destroy(gone.gameObject());
  tw.Step(2);
  ASSERT_EQ(Quads().size(), 1u);
  EXPECT_NEAR(Quads()[0].first.x, 0.6f, 1e-6f);

  Debug::Capture capture;
  s.material = nullptr;
  tw.Step(2);
  // An older recording may still be there, so it counts as nothing drawn when its frame is not the
  // current one.
  EXPECT_TRUE(ImmediateDraw::commands().empty() || ImmediateDraw::recordedFrame() != tw.frame());
  // Two frames ran without a material, yet the warning is given once and not every frame.
  EXPECT_EQ(capture.Count(LogType::Warning), 1u);
}

}  // namespace
