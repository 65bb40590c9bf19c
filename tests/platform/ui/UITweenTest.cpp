/*
 * Checks that tweens drive the alpha, colour and fill of UI elements, whether started from code
 * through UITween or by name from clips held in a TweenAnimation. Time moves only through the
 * scene's Step, at 60 steps a second, so a duration of 0.3 s is 18 steps. Each test lets a tween
 * run to a known step and reads the element's properties there.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"

using namespace Engine;
using Pitfray::Testing::UITestScene;

namespace {

class UITweenTest : public ::testing::Test {
 protected:
  UITestScene s;
  // Built from s, so it must stay declared below it: members are initialised in the order of
  // declaration.
  Image& overlay = s.Element("Overlay", {0, 0}, {1080, 1920}).gameObject().AddComponent<Image>();
};

// The screen fade's first half: alpha 0 to 1 over 0.3 s, the callback once covered.
TEST_F(UITweenTest, AFadeReachesItsAlphaAtItsDurationAndThenCallsBack) {
  overlay.color = Color(0, 0, 0, 0);
  int covered = 0;
  UITween::Fade(overlay, 1.0f, 0.3f).SetEase(Ease::OutQuad).OnComplete([&] { ++covered; });
  // One step short of the end: OutQuad at 17/18 gives 1 - (1/18)², about 0.997, so the alpha is
  // close to 1 but not there.
  s.tw.Step(17);
  EXPECT_GT(overlay.color.a, 0.9f);
  EXPECT_LT(overlay.color.a, 1.0f);
  EXPECT_EQ(covered, 0);
  s.tw.Step();
  EXPECT_EQ(overlay.color.a, 1.0f);
  EXPECT_EQ(overlay.color.r, 0.0f) << "only the alpha changes";
  EXPECT_EQ(covered, 1);
}

TEST_F(UITweenTest, AFadeDiesWithItsElement) {
  int done = 0;
  UITween::Fade(overlay, 0.0f, 0.3f).OnComplete([&] { ++done; });
  s.tw.Step(5);
  Destroy(overlay.gameObject());
  // Well past the 18 steps the fade would have needed, so a surviving tween would have called back
  // by now.
  s.tw.Step(30);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(UITweenTest, CanvasGroupsAndFillsTweenToo) {
  auto& group = overlay.gameObject().AddComponent<CanvasGroup>();
  overlay.type = Image::Type::Filled;
  overlay.SetFillAmount(0.0f);
  UITween::Fade(group, 0.25f, 0.5f).SetEase(Ease::Linear);
  UITween::FillAmount(overlay, 2.0f, 0.5f).SetEase(Ease::Linear);
  // Halfway through 0.5 s: the group has gone from 1 to 1 - 0.75 / 2 = 0.625, and the fill from 0
  // to half of 2.
  s.tw.Step(15);
  EXPECT_NEAR(group.alpha, 0.625f, 1e-4f);
  EXPECT_NEAR(overlay.fillAmount(), 1.0f, 1e-6f) << "the image clamps what the tween writes";
  s.tw.Step(15);
  EXPECT_FLOAT_EQ(group.alpha, 0.25f);
  // The image's own alpha is untouched; the group's alpha is multiplied in when the draw colour is
  // worked out.
  EXPECT_FLOAT_EQ(overlay.drawColor().a, 0.25f);
}

TEST_F(UITweenTest, AuthoredClipsAnimateUIProperties) {
  auto& label =
      UITestScene::Element(overlay.transform(), "Label", {0, 0}, {100, 40}).gameObject().AddComponent<Text>();
  GameObject& element = label.gameObject();
  TweenClip hide{"Hide", "alpha", TweenValue(1.0f), TweenValue(0.0f), 0.2f, 0.0f, Ease::Linear};
  TweenClip tint{"Tint", "color", std::nullopt, TweenValue(Color::red()), 0.2f, 0.0f, Ease::Linear};
  TweenClip fill{"Fill", "fill", TweenValue(0.0f), TweenValue(1.0f), 0.2f, 0.0f, Ease::Linear};
  element.AddComponent<TweenAnimation>(std::vector<TweenClip>{hide});
  // Both clips run at once on one image, each on its own property, and each is started by its
  // name.
  overlay.gameObject().AddComponent<TweenAnimation>(std::vector<TweenClip>{fill, tint});
  EXPECT_EQ(Tweens::Restart(element, "Hide"), 1);
  EXPECT_EQ(Tweens::Restart(overlay.gameObject(), "Tint"), 1);
  EXPECT_EQ(Tweens::Restart(overlay.gameObject(), "Fill"), 1);
  s.tw.Step(12);
  EXPECT_FLOAT_EQ(label.color.a, 0.0f);
  EXPECT_EQ(overlay.color, Color::red());
  EXPECT_FLOAT_EQ(overlay.fillAmount(), 1.0f);

  // Back to full alpha, so that a clip still writing to the label would show in the last check.
  label.color = Color::white();
  auto& group = element.AddComponent<CanvasGroup>();
  Tweens::Restart(element, "Hide");
  s.tw.Step(12);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f) << "a canvas group takes the element's alpha";
  EXPECT_FLOAT_EQ(label.color.a, 1.0f);
}

}  // namespace
