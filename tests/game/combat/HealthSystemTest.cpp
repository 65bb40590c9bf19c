/*
 * Checks that health bars are created, placed, followed and removed together with the entities
 * they belong to. Each test makes an entity, registers it with AddData, moves or destroys it,
 * steps the world and compares the bar with a position worked out separately from the camera.
 * Registration places the bar at once; later movement shows after a step. The offset is taken at
 * registration, so it has to be set before AddData. An overlay canvas leaves bars alone while they
 * stay out of sight, whereas a camera canvas keeps placing them.
 */
#include "game/combat/HealthSystem.h"

#include "CombatFixture.h"
#include "game/combat/Utils.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Canvas.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class HealthSystemTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    auto& cam = tw.Create("Camera");
    camera = &cam.AddComponent<Engine::Camera>();
    // The pose is set by hand on the next lines, so the camera must not take one from a virtual
    // camera.
    camera->followVirtualCamera = false;
    cam.transform().SetPosition({0, 20, -20});
    cam.transform().LookAt({0, 0, 0});
    canvas = &tw.Create("HealthCanvas").AddComponent<Engine::Canvas>();
    auto& systems = tw.Create("Systems");
    health = &systems.AddComponent<HealthSystem>();
    health->healthCanvas = canvas;
    health->mainCamera = camera;
  }
  // Makes an unregistered entity with a maximum of 10 and no invincibility window. The test calls
  // AddData itself, which leaves it room to change fields first.
  HealthComponent& Entity(Vector3 at, Vector2 offset = {0, 80}) {
    HealthComponent& h = MakeHealth(10, 0.0f, at);
    h.healthBarOffset.SetConstant(offset);
    return h;
  }
  // Where a bar over `entity` belongs: its projected point plus the offset, at the canvas's depth.
  Vector3 Expected(const HealthComponent& entity) const {
    const Vector3 screen = camera->WorldToScreenPoint(entity.transform().position());
    // Read from the component now, not from the system's entry. If a test changes the offset after
    // registration, it has to add the difference itself.
    const Vector2 offset = entity.HealthBarOffset();
    return {screen.x + offset.x, screen.y + offset.y, canvas->transform().position().z};
  }

  Engine::Camera* camera = nullptr;
  Engine::Canvas* canvas = nullptr;
  HealthSystem* health = nullptr;
};

TEST_F(HealthSystemTest, RegistrationCreatesAPlacedBarAndRestoresFullHealth) {
  HealthComponent& e = Entity({3, 0, 2}, {10, 80});
  // Lowered first, so that the 10 checked below can only come from registration.
  e.value = 3;
  health->AddData(e);

  ASSERT_EQ(health->targets().size(), 1u);
  HealthBar* bar = e.healthBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform().parent(), &canvas->transform());
  EXPECT_EQ(e.value, 10);
  EXPECT_EQ(bar->fillImage->fillAmount(), 1.0f);
  // No step has run yet, so this position must have been set by AddData itself.
  EXPECT_THAT(bar->transform().position(), NearVector(Expected(e), 1e-3f));
  EXPECT_EQ(health->targets()[0].offset, Vector2(10, 80));
}

TEST_F(HealthSystemTest, BarsFollowTheirEntitiesAfterTheFrameUpdates) {
  HealthComponent& a = Entity({0, 0, 0});
  HealthComponent& b = Entity({-4, 0, 5}, {0, 120});
  health->AddData(a);
  health->AddData(b);
  a.transform().SetPosition({6, 0, -3});
  b.healthBarOffset.SetConstant({0, 0});  // the offset was copied at registration
  tw.Step();
  EXPECT_THAT(a.healthBar()->transform().position(), NearVector(Expected(a), 1e-3f));
  // Expected now sees an offset of (0, 0), while the entry still holds the registered (0, 120);
  // the 120 is added back by hand.
  EXPECT_THAT(b.healthBar()->transform().position(), NearVector(Expected(b) + Vector3(0, 120, 0), 1e-3f));
}

TEST_F(HealthSystemTest, RemovingDestroysTheLatestBarOfThatEntityOnly) {
  HealthComponent& a = Entity({0, 0, 0});
  HealthComponent& stranger = Entity({1, 0, 1});
  health->AddData(a);
  // Taken before the second AddData, after which healthBar() returns the newer bar.
  Engine::Ref<HealthBar> first(a.healthBar());
  health->AddData(a);
  Engine::Ref<HealthBar> second(a.healthBar());

  health->RemoveData(stranger.transform());  // no entry: nothing happens
  EXPECT_EQ(health->targets().size(), 2u);

  health->RemoveData(a.transform());
  // The destroyed bar is gone once the frame has ended, so the references are checked after a
  // step.
  tw.Step();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  ASSERT_EQ(health->targets().size(), 1u);
  EXPECT_EQ(health->targets()[0].healthBar.get(), &first->gameObject());
}

TEST_F(HealthSystemTest, ADestroyedEntityLosesItsEntryAndLeavesItsBarWhereItWas) {
  HealthComponent& a = Entity({2, 0, 2});
  HealthComponent& b = Entity({-2, 0, 2});
  health->AddData(a);
  health->AddData(b);
  tw.Step();
  Engine::Ref<HealthBar> bar(a.healthBar());
  const Vector3 lastPlaced = bar->transform().position();

  // Moved in the same frame as it is destroyed: had the follow step still placed the bar, it would
  // stand at the new spot and not at lastPlaced.
  a.transform().SetPosition({8, 0, 8});
  Engine::Destroy(a.gameObject());
  tw.Step();  // the next follow step drops it
  ASSERT_EQ(health->targets().size(), 1u);
  EXPECT_EQ(health->targets()[0].t.get(), &b.gameObject());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->transform().position(), lastPlaced);
  tw.Step(3);
  EXPECT_TRUE(bar);
  EXPECT_EQ(bar->transform().position(), lastPlaced);
}

TEST_F(HealthSystemTest, ABarOutOfSightWaitsUnmovedAndComesBackWhereItBelongs) {
  HealthComponent& e = Entity({0, 0, 0});
  health->AddData(e);
  HealthBar& bar = *e.healthBar();
  tw.Step();
  EXPECT_THAT(bar.transform().position(), NearVector(Expected(e), 1e-3f));

  // Out of sight: placed once, out there, then left alone while its entity stays out of sight.
  e.transform().SetPosition({400, 0, 0});
  tw.Step();
  const Vector3 parked = bar.transform().position();
  EXPECT_THAT(parked, NearVector(Expected(e), 1e-3f));
  // Makes sure the bar really lies off to the side; otherwise the parked check below would prove
  // nothing.
  EXPECT_GT(parked.x, 1080.0f);
  // A different point, also out of sight, so a bar that was placed again would no longer equal
  // parked.
  e.transform().SetPosition({500, 0, 30});
  tw.Step();
  EXPECT_EQ(bar.transform().position(), parked);

  // Back in sight: exactly where it belongs.
  e.transform().SetPosition({2, 0, 1});
  tw.Step();
  EXPECT_THAT(bar.transform().position(), NearVector(Expected(e), 1e-3f));

  // A new screen size may bring a parked bar into view: every bar is placed again.
  e.transform().SetPosition({400, 0, 0});
  // The first step places the bar out of sight and the second leaves it there, so it is parked
  // before the size changes.
  tw.Step(2);
  Engine::Screen::SetSize(4000, 1920);
  // Moving from 400 to 420 makes the parked position stale, so a match below requires a new
  // placement.
  e.transform().SetPosition({420, 0, 0});
  tw.Step();
  EXPECT_THAT(bar.transform().position(), NearVector(Expected(e), 1e-3f));
}

TEST_F(HealthSystemTest, BarsOnAScreenOverlayLandWhereTheGeneralConversionPutsThem) {
  // The bars of a screen overlay are placed with the overlay's sums written out; they must land
  // exactly where converting the point onto the canvas and setting the world position would.
  struct Case {
    Engine::Canvas::ScaleMode mode;
    float factor;
    Vector2 offset;
  };
  // 1.37 and 0.61 have no exact binary form, so sums done in another order are likely to differ in
  // the last bits, which the exact comparisons below would catch.
  const Case cases[] = {
      {Engine::Canvas::ScaleMode::ScaleWithScreenSize, 1.0f, {10, 80}},
      {Engine::Canvas::ScaleMode::ConstantPixelSize, 1.37f, {-3.5f, 61.25f}},
      {Engine::Canvas::ScaleMode::ConstantPixelSize, 0.61f, {0, 0}},
  };
  auto& probe = tw.Create("Probe");
  // As a child of the canvas, the probe turns a world position into the local one that the bar
  // should have.
  probe.transform().SetParent(&canvas->transform(), false);
  for (const Case& c : cases) {
    canvas->uiScaleMode = c.mode;
    canvas->constantScaleFactor = c.factor;
    HealthComponent& e = Entity({0, 0, 0}, c.offset);
    health->AddData(e);
    for (int i = 0; i < 64; ++i) {
      // Sweeps x from -9 to about 9.47 and z from -6 to about 5.83 over the 64 steps, while y
      // cycles through 0 to 0.3.
      e.transform().SetPosition({-9.0f + 0.2931f * static_cast<float>(i), 0.05f * static_cast<float>(i % 7),
                                 -6.0f + 0.1877f * static_cast<float>(i)});
      tw.Step();
      const Vector3 screen = camera->WorldToScreenPoint(e.transform().position());
      // The offset is added after the conversion, so the canvas conversion applies to the
      // projected point alone.
      const Vector2 point = Utils::ConvertScreenPoint(*canvas, Vector2(screen.x, screen.y)) + c.offset;
      probe.transform().SetPosition({point.x, point.y, canvas->transform().position().z});
      const Vector3 expected = probe.transform().localPosition();
      const Vector3 placed = e.healthBar()->transform().localPosition();
      // Compared exactly and not within a tolerance, because both ways must round alike.
      ASSERT_EQ(placed.x, expected.x) << c.factor << " at " << i;
      ASSERT_EQ(placed.y, expected.y) << c.factor << " at " << i;
      ASSERT_EQ(placed.z, expected.z) << c.factor << " at " << i;
    }
    // Drops this case's entry, so the next case starts with no bar left to follow.
    health->RemoveData(e.transform());
  }
}

TEST_F(HealthSystemTest, BarsOnACameraCanvasAreAlwaysPlaced) {
  // On this canvas the points (400, 0, 0) and (500, 0, 30), which leave an overlay bar parked in
  // the test above, must still move the bar.
  canvas->renderMode = Engine::Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  HealthComponent& e = Entity({400, 0, 0});
  health->AddData(e);
  HealthBar& bar = *e.healthBar();
  tw.Step();
  const Vector3 first = bar.transform().position();
  e.transform().SetPosition({500, 0, 30});
  tw.Step();
  EXPECT_NE(bar.transform().position(), first);
}

TEST_F(HealthSystemTest, ANewBarFillsAtOnceAndItsTrailFollowsAfterTheDelay) {
  HealthComponent& e = Entity({0, 0, 0});
  health->AddData(e);
  HealthBar& bar = *e.healthBar();
  EXPECT_EQ(bar.fillImage->fillAmount(), 1.0f);
  // 0.25 s less one frame is 14 steps at 60 a second, the last moment at which the trail must
  // still be empty.
  tw.RunFor(0.25 - 1.0 / 60);
  EXPECT_EQ(bar.delayFill->fillAmount(), 0.0f);
  tw.RunFor(1.0 / 60);
  EXPECT_GT(bar.delayFill->fillAmount(), 0.0f);
  // The rise takes about 1 s at the default fill speed, so 1.05 s more covers it.
  tw.RunFor(1.05);
  EXPECT_EQ(bar.delayFill->fillAmount(), 1.0f);
}

TEST_F(HealthSystemTest, WithoutATemplateTheEntityIsStillBroughtToFullHealth) {
  HealthComponent& e = Entity({0, 0, 0});
  e.healthBarTemplate = {};
  e.value = 2;
  Engine::Debug::Capture capture;
  health->AddData(e);
  EXPECT_EQ(e.value, 10);
  // Without a bar there is nothing to follow, so no entry is made even though the health was
  // restored.
  EXPECT_TRUE(health->targets().empty());
  EXPECT_EQ(capture.Count(Engine::LogType::Warning), 1u);
}

}  // namespace
}  // namespace Pitfray::Testing
