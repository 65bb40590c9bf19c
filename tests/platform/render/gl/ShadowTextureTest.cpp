/*
 * Renders a ground seen from above and compares pixel brightness to check shadow textures, sprites
 * and particles. In the shadow test a component paints a blob into a render texture in LateUpdate,
 * and global shader values then let the ground material sample that texture in the same frame.
 * Those globals are shared state, so the fixture clears them before and after each test.
 * Brightness is compared with an unaffected spot and not with fixed colours.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/window/Window.h"

using namespace Engine;

namespace {

// Draws one blob into a render texture every frame, as the blob shadows do.
class BlobPainter : public Component {
 public:
  // Not owned: the texture must live as long as frames are drawn. Null stands for the normal
  // target, as the last call in LateUpdate shows.
  RenderTexture* target = nullptr;
  Vector2 centre{0.5f, 0.5f};
  float half = 0.1f;

 protected:
  void LateUpdate() override {
    ImmediateDraw::SetRenderTarget(target);
    // White means unshadowed. The texture has to be wiped each frame, or a blob that moved would
    // leave its old mark behind.
    ImmediateDraw::Clear(true, true, Color::white());
    ImmediateDraw::PushMatrix();
    // From here coordinates run from 0 to 1 across the target, so centre and half are fractions of
    // the texture. The matrix is pushed before and popped after to keep this projection from
    // leaking into later drawing.
    ImmediateDraw::LoadOrtho();
    Material::Get("BlobShadow").SetPass(0);
    ImmediateDraw::Begin(ImmediateDraw::QUADS);
    ImmediateDraw::TexCoord2(0, 1);
    ImmediateDraw::Vertex3(centre.x - half, centre.y - half, 0);
    ImmediateDraw::TexCoord2(0, 0);
    ImmediateDraw::Vertex3(centre.x - half, centre.y + half, 0);
    ImmediateDraw::TexCoord2(1, 0);
    ImmediateDraw::Vertex3(centre.x + half, centre.y + half, 0);
    ImmediateDraw::TexCoord2(1, 1);
    ImmediateDraw::Vertex3(centre.x + half, centre.y - half, 0);
    ImmediateDraw::End();
    ImmediateDraw::PopMatrix();
    // Gives drawing back to the normal target; without it, later immediate drawing would land in
    // the shadow texture.
    ImmediateDraw::SetRenderTarget(nullptr);
  }
};

// A flat view straight down on a lit ground, 20 units across.
class TopDown : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Create({200, 200, "render test", false}, error);
    ASSERT_TRUE(window) << error;
    world = std::make_unique<World>(WorldOptions{false, 1});
    renderer = &world->GetModule<RenderModule>();
    GameObject& cam = world->CreateGameObject("Camera");
    cam.tag = "MainCamera";
    // A pitch of 90 degrees looks straight down, with world x to the right and world z up the
    // image.
    cam.transform().SetPositionAndRotation({0, 30, 0}, Quaternion::Euler(90, 0, 0));
    cam.AddComponent<Camera>().followVirtualCamera = false;
    GameObject& ground = world->CreateGameObject("Ground");
    ground.transform().SetLocalScale({3, 1, 3});
    auto& mesh = ground.AddComponent<MeshRenderer>();
    mesh.mesh = MeshRenderer::MeshKind::Plane;
    mesh.material = "Ground";
    mesh.color = {0.5f, 0.5f, 0.5f};
    ShaderGlobals::Clear();
  }
  void TearDown() override {
    ShaderGlobals::Clear();
    world.reset();
    window.reset();
  }
  void Frame() {
    world->Step();
    ASSERT_TRUE(window->ReadPixels(pixels, width, height));
  }
  const uint8_t* At(Vector3 p) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(p);
    // About 20 units span 200 pixels, so one unit is roughly 10 pixels, and the probes sit well
    // inside their blobs and sprites. Image rows start at the top, hence the flipped y.
    int x = static_cast<int>(s.x), y = height - 1 - static_cast<int>(s.y);
    return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
  static int Brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }

  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  RenderModule* renderer = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(TopDown, TheGroundIsDarkenedWhereTheShadowTextureHasBlobs) {
  RenderTexture shadows(256, 256, 0);
  auto& painter = world->CreateGameObject("Shadows").AddComponent<BlobPainter>();
  painter.target = &shadows;
  // The texture spans world x and z from -10 to 10; the blob sits at (5, -5), 4 units wide.
  painter.centre = {0.75f, 0.25f};
  painter.half = 0.1f;
  Frame();
  const int lit = Brightness(At({-5, 0, 5}));
  // The painter already runs in this first frame, so equal brightness shows that the texture has
  // no effect until the globals name it.
  EXPECT_EQ(Brightness(At({5, 0, -5})), lit) << "no shadow without the global values";

  ShaderGlobals::SetTexture("_ShadowTex", &shadows);
  ShaderGlobals::SetFloat("_ShadowScale", 20);
  // The intensity is the share of light left in full shadow: 0 is nearly black, and 0.7 keeps
  // about 70 percent, as the last check expects.
  ShaderGlobals::SetFloat("_ShadowIntensity", 0.0f);
  Frame();
  EXPECT_EQ(renderer->stats().immediateDraws, 1);
  EXPECT_LT(Brightness(At({5, 0, -5})), lit / 4);
  EXPECT_NEAR(Brightness(At({-5, 0, 5})), lit, 3);
  EXPECT_NEAR(Brightness(At({5, 0, 5})), lit, 3);  // mirrored in z: no blob there

  // A lighter intensity keeps part of the light.
  ShaderGlobals::SetFloat("_ShadowIntensity", 0.7f);
  Frame();
  EXPECT_NEAR(Brightness(At({5, 0, -5})), lit * 0.7f, lit * 0.08f);
}

TEST_F(TopDown, SpritesAndParticlesAreBlendedOverTheGround) {
  Frame();
  const int lit = Brightness(At({1, 0, 1}));  // between grid lines, as the probes below

  GameObject& marker = world->CreateGameObject("Marker");
  // Sprites stand upright in the xy plane, so a quarter turn lays this one flat. It is lifted by
  // 0.05 so that it does not share its depth with the ground.
  marker.transform().SetPositionAndRotation({-5, 0.05f, 1}, Quaternion::Euler(90, 0, 0));
  marker.transform().SetLocalScale({4, 4, 4});
  auto& sprite = marker.AddComponent<SpriteRenderer>();
  sprite.sprite = "Circle";
  sprite.color = {1, 0, 0, 0.5f};

  GameObject& fx = world->CreateGameObject("Sparks");
  fx.transform().SetPosition({5, 1, 1});
  auto& ps = fx.AddComponent<ParticleSystem>();
  // With no speed, the five particles stay stacked at the emitter and their light adds up on one
  // spot. The zero emission rate below leaves just those from Emit.
  ps.main.startSpeed = 0.0f;
  ps.main.startSize = 3.0f;
  ps.main.startColor = Color(1.0f, 0.8f, 0.2f, 1.0f);
  ps.emission.rateOverTime = 0.0f;
  ps.Emit(5);
  Frame();
  const uint8_t* m = At({-5, 0, 1});
  EXPECT_GT(m[0], m[1] + 40) << "half-transparent red over grey";
  // At half alpha part of the grey must still show through, so green may not fall to zero.
  EXPECT_GT(m[1], 20);
  EXPECT_GT(Brightness(At({5, 0, 1})), lit + 150) << "additive sparks brighten";
  EXPECT_NEAR(Brightness(At({1, 0, 1})), lit, 3);
  // One draw for the sprite and one for the particle system: its five particles share a draw.
  EXPECT_EQ(renderer->stats().flatDraws, 2);

  sprite.color.a = 0;
  Frame();
  EXPECT_NEAR(Brightness(At({-5, 0, 1})), lit, 3);
}

}  // namespace
