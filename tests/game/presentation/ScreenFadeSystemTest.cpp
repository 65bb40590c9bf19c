/*
 * Drives a fade across a scene change in a stepped world of 60 frames a second. StartFade puts up
 * an overlay that darkens for 0.3 s, runs the callback at full cover, then clears for another 0.3
 * s and is destroyed. The overlay is looked up in the world by type, while a Ref watches it past
 * its end.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/presentation/ScreenFadeSystem.h"
#include "game/presentation/ScreenFadeUI.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace Pitfray::Testing {
namespace {

using Engine::Ref;

class ScreenFadeSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fade.fadeUI = Engine::Template<ScreenFadeUI>::Make("Fade", [](Engine::GameObject& root) {
      auto& image = root.AddComponent<Engine::Image>();
      image.color = Engine::Color::black();
      root.AddComponent<ScreenFadeUI>().overlay = &image;
    });
    tw->RegisterScene("A", [](Engine::Scene&) {});
    tw->RegisterScene("B", [](Engine::Scene&) {});
    tw->LoadScene("A");
    tw.Step();
  }
  ScreenFadeUI* Overlay() { return tw->FindFirstObjectByType<ScreenFadeUI>(); }
  float Alpha() { return Overlay()->overlay->color.a; }

  TestWorld tw;
  ScreenFadeSystem fade;
};

TEST_F(ScreenFadeSystemTest, CoversRunsTheCallbackUncoversOverTheNextSceneAndGoes) {
  int called = 0;
  fade.StartFade([&] {
    ++called;
    tw->LoadScene("B");
  });
  // Alpha() dereferences the overlay it finds in the world, so once the fade has ended this Ref is
  // what can still be asked.
  Ref<ScreenFadeUI> overlay(Overlay());
  EXPECT_EQ(Alpha(), 0.0f);
  tw.Step(17);
  EXPECT_EQ(called, 0);
  EXPECT_GT(Alpha(), 0.9f);
  tw.Step();  // 0.3 s
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Alpha(), 1.0f);
  tw.Step();
  EXPECT_EQ(tw->activeScene().name(), "B");
  ASSERT_TRUE(overlay);
  tw.Step(16);
  EXPECT_TRUE(overlay);
  EXPECT_LT(Alpha(), 0.1f);
  tw.Step();  // 0.6 s
  EXPECT_FALSE(overlay);
  EXPECT_EQ(called, 1);
}

TEST_F(ScreenFadeSystemTest, WithoutACallbackItStillFadesAndRemovesItselfAndCallsMakeTheirOwnOverlays) {
  fade.StartFade();
  tw.Step(9);
  fade.StartFade();
  std::vector<ScreenFadeUI*> overlays;
  tw->FindObjectsByType(overlays);
  ASSERT_EQ(overlays.size(), 2u);
  Ref<ScreenFadeUI> first(overlays[0]), second(overlays[1]);
  // 9 + 27 = 36 frames end the first fade at 0.6 s; the second, begun 9 frames later, then has 9
  // left.
  tw.Step(27);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  tw.Step(9);
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace Pitfray::Testing
