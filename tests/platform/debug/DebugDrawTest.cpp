/*
 * Checks the debug drawing from the request to the quads on screen. Calls to DebugDraw store
 * shapes in the world's DebugDrawModule, stepping the world ages and removes them, and the overlay
 * pass turns those left into quads in a sprite batch. The tests look at either end: the stored
 * list for lifetime and data, the batch for geometry. DebugShapes is a switch on top that adds
 * outlines of colliders and overlap queries as shapes of the same kinds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TestWorld.h"
#include "platform/camera/Camera.h"
#include "platform/debug/DebugDraw.h"
#include "platform/debug/DebugDrawModule.h"
#include "platform/debug/DebugShapes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;
using Kind = DebugDrawModule::Kind;

namespace {

// Holds one world per test, which the helpers below all work on. Tests that look at geometry must
// call LookDown first, since Quads, batch and Screen use what it creates.
struct DebugDrawTest : ::testing::Test {
  TestWorld tw;
  // The overlay geometry as the renderer gathers it, seen by a camera looking down at the arena;
  // made by the tests that draw.
  struct Drawing {
    // Declared first because the sprites and fonts are constructed from it, and members are made
    // in the order of their declaration.
    TextureAtlas atlas{1024, 1024};
    SpriteSet sprites{atlas};
    FontLibrary fonts{atlas};
    SpriteBatch batch;
  };
  std::unique_ptr<Drawing> drawing;
  // Belongs to a game object in the world, not to the fixture; null until LookDown has run.
  Camera* camera = nullptr;

  // The switch is static and outlives the fixture, so a test that leaves it on would change the
  // ones after it.
  void TearDown() override { DebugShapes::SetVisible(false); }
  void LookDown() {
    drawing = std::make_unique<Drawing>();
    GameObject& go = tw.Create("Camera");
    // From 20 up and 10 back, tilted 60 degrees down, the view axis meets the ground about 11.5
    // ahead, near z = 1.5. The shapes drawn round the origin are therefore in view.
    go.transform().SetPositionAndRotation({0, 20, -10}, Quaternion::Euler(60, 0, 0));
    camera = &go.AddComponent<Camera>();
    camera->followVirtualCamera = false;
  }
  SpriteBatch& batch() { return drawing->batch; }
  // Draws one layer and returns its number of quads, six indices to a quad for its two triangles.
  // The callers compare each call on its own, so a count must not include what an earlier call
  // left in the batch.
  int Quads(RenderOverlay::Layer layer, const Camera* cam) {
    OverlayCanvas canvas(drawing->batch, drawing->sprites, drawing->fonts, cam, 1080, 1920);
    tw->GetModule<RenderOverlays>().Draw(layer, canvas);
    return static_cast<int>(drawing->batch.indices().size() / 6);
  }
  Vector2 Screen(const SpriteVertex& v) {
    Vector3 s = camera->WorldToScreenPoint(v.position);
    return {s.x, s.y};
  }
  const std::vector<DebugDrawModule::Shape>& Shapes() { return tw->GetModule<DebugDrawModule>().shapes(); }
  size_t Count(Kind kind) { return tw->GetModule<DebugDrawModule>().Count(kind); }
  // Frames in which a shape asked for now is still there, the current one included.
  int FramesShown(float duration) {
    DebugDraw::Line({0, 0, 0}, {1, 0, 0}, Color::red(), duration);
    // Shapes that were there before the line are left out of the comparison; the line is gone once
    // the list is back to this size.
    const size_t before = Shapes().size() - 1;
    // Starts at 1 for the current frame: a shape gone after the first step was shown in one frame,
    // one of 0.1 seconds goes at the sixth. The limit of 1000 ends the loop if a shape never
    // leaves.
    int frames = 1;
    for (; frames < 1000; ++frames) {
      tw.Step();
      if (Shapes().size() == before) break;
    }
    return frames;
  }
};

TEST_F(DebugDrawTest, ShapesLastTheirDurationToTheFrame) {
  tw.Step();
  struct Case {
    float duration;
    int frames;
  };
  // 60 frames a second: a duration is that many frames, at least the frame it was asked in.
  for (Case c :
       {Case{0.0f, 1}, Case{-1.0f, 1}, Case{1.0f / 60.0f, 1}, Case{0.1f, 6}, Case{0.5f, 30}, Case{1.0f, 60}})
    EXPECT_EQ(FramesShown(c.duration), c.frames) << c.duration;
}

TEST_F(DebugDrawTest, EveryKindIsKeptWithItsData) {
  // No duration is given, so these shapes last one frame and the step at the end must clear them.
  // They are stored in the order of the calls, which is why index 1 is the circle and index 4 the
  // text.
  DebugDraw::Line({0, 0, 0}, {1, 2, 3}, Color::red());
  DebugDraw::Circle({1, 0, 1}, 2.5f, Color::green());
  DebugDraw::Sphere({2, 1, 0}, 0.5f, Color::blue());
  DebugDraw::Box({0, 1, 0}, {2, 2, 4}, Quaternion::Euler(0, 30, 0), Color::white());
  DebugDraw::Text({0, 2, 0}, "enemy 3", Color::yellow());
  DebugDraw::ScreenText({10, 100}, "counts", Color::white());
  for (Kind k : {Kind::Line, Kind::Circle, Kind::Sphere, Kind::Box, Kind::Text, Kind::ScreenText})
    EXPECT_EQ(Count(k), 1u);
  EXPECT_FLOAT_EQ(Shapes()[1].radius, 2.5f);
  EXPECT_EQ(Shapes()[4].text, "enemy 3");
  tw.Step();
  EXPECT_TRUE(Shapes().empty());
}

TEST_F(DebugDrawTest, APausedGameKeepsTimedShapesButNotThoseOfOneFrame) {
  tw.Step();
  Time::SetTimeScale(0.0f);
  DebugDraw::Circle({}, 1, Color::red(), 0.1f);
  DebugDraw::Circle({}, 1, Color::red());
  // A hundred frames at time scale 0 pass no game time, so the circle of 0.1 seconds has not aged.
  // The other was asked for one frame and goes regardless.
  tw.Step(100);
  EXPECT_EQ(Shapes().size(), 1u);
  Time::SetTimeScale(1.0f);
  // 0.1 seconds is six frames at 60 a second, counted only from the moment time runs again.
  tw.Step(6);
  EXPECT_TRUE(Shapes().empty());
}

TEST_F(DebugDrawTest, ShapesEndWithTheirScene) {
  tw->RegisterScene("Next", [](Scene&) {});
  // With 100 seconds to live, only the change of scene can explain its being gone after one step.
  DebugDraw::Sphere({}, 1, Color::red(), 100);
  tw->LoadScene("Next");
  tw.Step();
  EXPECT_TRUE(Shapes().empty());
}

TEST_F(DebugDrawTest, BeyondTheLimitShapesAreDroppedAndSaidOnce) {
  Debug::Capture capture;
  Debug::SetQuiet(true);
  // Five lines too many: the list must stop at the limit, and the five refusals together must
  // write a single message.
  for (size_t i = 0; i < DebugDrawModule::kMaxShapes + 5; ++i) DebugDraw::Line({}, {1, 0, 0}, Color::red());
  Debug::SetQuiet(false);
  EXPECT_EQ(Shapes().size(), DebugDrawModule::kMaxShapes);
  EXPECT_EQ(capture.written().size(), 1u);
}

TEST_F(DebugDrawTest, EachKindBecomesItsSegmentsOverTheScene) {
  LookDown();
  struct Case {
    void (*draw)();
    int quads;
  };
  // A sphere is drawn as three circles and a box as its 12 edges, with one quad to a segment. Text
  // takes one quad for each letter. The lambdas capture nothing, so they convert to the plain
  // function pointer in Case.
  const Case cases[] = {
      {[] {
         DebugDraw::Line({0, 0, 0}, {3, 0, 0}, Color::red());
       },
       1},
      {[] {
         DebugDraw::Circle({0, 0, 0}, 2, Color::red());
       },
       DebugDrawModule::kCircleSegments},
      {[] {
         DebugDraw::Sphere({0, 1, 0}, 2, Color::red());
       },
       3 * DebugDrawModule::kCircleSegments},
      {[] {
         DebugDraw::Box({0, 1, 0}, {2, 2, 2}, Quaternion::Euler(0, 45, 0), Color::red());
       },
       12},
      {[] {
         DebugDraw::Text({0, 0, 0}, "abc", Color::red());
       },
       3},
      // Behind the camera: no text.
      {[] {
         DebugDraw::Text({0, 30, -40}, "abc", Color::red());
       },
       0},
  };
  for (const Case& c : cases) {
    // Removes the shape of the case before, which lasted one frame; otherwise the counts would add
    // up.
    tw.Step();
    c.draw();
    EXPECT_EQ(Quads(RenderOverlay::Layer::OverScene, camera), c.quads);
    EXPECT_EQ(Quads(RenderOverlay::Layer::OverInterface, camera), 0);
  }
  // Without a camera the world has nowhere to be drawn.
  tw.Step();
  DebugDraw::Line({0, 0, 0}, {3, 0, 0}, Color::red());
  EXPECT_EQ(Quads(RenderOverlay::Layer::OverScene, nullptr), 0);
}

TEST_F(DebugDrawTest, LinesKeepTheirWidthOnScreenNearAndFar) {
  LookDown();
  // One line close to the camera, one far off; both across the view.
  DebugDraw::Line({-2, 0, -2}, {2, 0, -2}, Color::red());
  DebugDraw::Line({-2, 0, 30}, {2, 0, 30}, Color::red());
  // Must come before the vertices are read, since this call fills the batch.
  ASSERT_EQ(Quads(RenderOverlay::Layer::OverScene, camera), 2);
  const auto& v = batch().vertices();
  for (int line = 0; line < 2; ++line) {
    // Corners: a - side, b - side, b + side, a + side.
    const float width = Vector2::Distance(Screen(v[static_cast<size_t>(line * 4)]),
                                          Screen(v[static_cast<size_t>(line * 4 + 3)]));
    EXPECT_NEAR(width, DebugDrawModule::kLinePixels, 0.05f) << line;
  }
}

TEST_F(DebugDrawTest, CirclesLieOnTheirRadius) {
  LookDown();
  DebugDraw::Circle({1, 0, 2}, 3, Color::red());
  ASSERT_EQ(Quads(RenderOverlay::Layer::OverScene, camera), DebugDrawModule::kCircleSegments);
  // The middle of each segment's two edges is within a line's width of the circle.
  const auto& v = batch().vertices();
  for (size_t q = 0; q < v.size(); q += 4) {
    // The midpoint of the first and last corner is the start of the segment, which lies on the
    // circle. The middle of a segment would lie slightly inside it, as a chord does.
    const Vector3 a = (v[q].position + v[q + 3].position) * 0.5f;
    EXPECT_NEAR(Vector3::Distance(a, {1, 0, 2}), 3.0f, 0.02f);
  }
}

// The shapes switch: colliders and trigger volumes every frame, queries for a second.
TEST_F(DebugDrawTest, TheShapesSwitchOffDrawsNothing) {
  tw.Step();
  tw.Create("Ball").AddComponent<SphereCollider>();
  tw.Step(3);
  EXPECT_FALSE(DebugShapes::Visible());
  // Asks whether the module exists at all: with the switch off, a collider alone must not bring it
  // into being.
  EXPECT_EQ(tw->FindModule<DebugDrawModule>(), nullptr);
}

TEST_F(DebugDrawTest, TheShapesSwitchOutlinesCollidersAndTriggersAsSimulated) {
  tw.Step();
  GameObject& ball = tw.Create("Ball");
  ball.transform().SetPosition({2, 0, 3});
  // Uneven on purpose: radius 0.5 times the largest scale, 2, gives the 1.0 expected below, where
  // the other axes would give 0.5.
  ball.transform().SetLocalScale({2, 1, 1});
  ball.AddComponent<SphereCollider>().radius = 0.5f;
  GameObject& zone = tw.Create("Zone");
  zone.transform().SetPosition({-4, 0, 0});
  auto& box = zone.AddComponent<BoxCollider>();
  box.size = {2, 1, 4};
  box.isTrigger = true;
  DebugShapes::SetVisible(true);
  tw.Step(2);
  ASSERT_EQ(Count(Kind::Circle), 1u);
  // Found by kind, because the order in which the two colliders are outlined is not part of the
  // test.
  const auto& circle =
      *std::find_if(Shapes().begin(), Shapes().end(), [](auto& s) { return s.kind == Kind::Circle; });
  // The largest scale makes the radius.
  EXPECT_NEAR(circle.radius, 1.0f, 1e-4f);
  EXPECT_NEAR(circle.a.x, 2.0f, 1e-4f);
  EXPECT_NEAR(circle.a.z, 3.0f, 1e-4f);
  EXPECT_EQ(circle.color, DebugShapes::kColliderColor);
  // The box: four edges round its true footprint, in the trigger colour.
  ASSERT_EQ(Count(Kind::Line), 4u);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const auto& s : Shapes()) {
    if (s.kind != Kind::Line) continue;
    EXPECT_EQ(s.color, DebugShapes::kTriggerColor);
    for (Vector3 p : {s.a, s.b}) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z),
      maxZ = std::max(maxZ, p.z);
    }
  }
  // The centre -4 and a width of 2 give -5 to -3, and a depth of 4 round z = 0 gives -2 to 2. The
  // small tolerance leaves room for rounding.
  EXPECT_NEAR(minX, -5.0f, 0.02f);
  EXPECT_NEAR(maxX, -3.0f, 0.02f);
  EXPECT_NEAR(minZ, -2.0f, 0.02f);
  EXPECT_NEAR(maxZ, 2.0f, 0.02f);
  // Switched off, the outlines of that frame are the last.
  DebugShapes::SetVisible(false);
  tw.Step();
  EXPECT_TRUE(Shapes().empty());
}

TEST_F(DebugDrawTest, TheShapesSwitchShowsOverlapQueriesForASecond) {
  tw.Step();
  tw.Create("Ball").AddComponent<SphereCollider>();
  DebugShapes::SetVisible(true);
  tw.Step();
  Collider* hits[4];
  EXPECT_EQ(Physics::OverlapSphere({0.5f, 0, 0}, 2.0f, Physics::AllLayers, hits), 1);
  // Counts by colour as well as kind, since the ball's own outline is a circle too.
  auto queries = [&] {
    return std::count_if(Shapes().begin(), Shapes().end(), [](auto& s) {
      return s.kind == Kind::Circle && s.color == DebugShapes::kQueryColor;
    });
  };
  ASSERT_EQ(queries(), 1);
  // Together with the frame of the query this makes 60 frames, one second; the next step must
  // remove the circle.
  tw.Step(59);
  EXPECT_EQ(queries(), 1);
  tw.Step();
  EXPECT_EQ(queries(), 0);
  // Off, queries are not watched at all.
  DebugShapes::SetVisible(false);
  Physics::OverlapSphere({0, 0, 0}, 2.0f, Physics::AllLayers, hits);
  // The first query's circle had already expired, so a count above 0 could only come from the
  // query made while the switch was off.
  EXPECT_EQ(queries(), 0);
}

}  // namespace
