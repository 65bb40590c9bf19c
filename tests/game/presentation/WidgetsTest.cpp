/*
 * Checks widgets that turn values into label texts, bar fills and tweens. MakeLabel builds a label
 * whose widget is configured before it wakes; the test then changes a Variable or steps the world
 * and reads the Text back. An assignment notifies the variable's listeners, and the text binders
 * redraw within that call, while the counting widgets need frames to get there. Label templates
 * use numbered placeholders such as {0}.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestWorld.h"
#include "game/presentation/AutoIntTweener.h"
#include "game/presentation/AutoTextFloatToTime.h"
#include "game/presentation/AutoTextMultiple.h"
#include "game/presentation/AutoTextSingle.h"
#include "game/presentation/ColorUtil.h"
#include "game/presentation/FillBarUI.h"
#include "game/presentation/IntTextDifferenceTweener.h"
#include "game/presentation/IntTweenListener.h"
#include "game/presentation/TextLabelExtensions.h"
#include "game/presentation/UIImageExtensions.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vars/Variable.h"

namespace Pitfray::Testing {
namespace {

using Engine::Text;

class WidgetsTest : public ::testing::Test {
 protected:
  // A label with `text`, and the widget T configured by `setup` before it wakes, as scene
  // assembly does.
  template <class T>
  T& MakeLabel(const std::string& text, const std::function<void(T&)>& setup = {}) {
    // New components do not wake before EndConstruction, so setup can still assign the variables
    // and flags that the widget uses from its first moment. The Text goes on first, already
    // holding the template.
    tw->BeginConstruction();
    auto& go = tw.Create("Label");
    go.AddComponent<Text>().text = text;
    T& widget = go.AddComponent<T>();
    if (setup) setup(widget);
    tw->EndConstruction();
    return widget;
  }
  // The component must share its object with a Text, as MakeLabel arranges.
  static const std::string& TextOf(Engine::Component& c) { return c.GetComponent<Text>()->text; }

  TestWorld tw;
};

TEST_F(WidgetsTest, DifferenceTweenerCountsFromTheOldToTheNewValue) {
  auto& w = MakeLabel<IntTextDifferenceTweener>("+{0} coins", [](IntTextDifferenceTweener& t) {
    t.endValue.SetConstant(155);
    t.difference.SetConstant(35);
  });
  // The count starts at endValue - difference = 155 - 35 = 120, which is shown even before
  // StartTween.
  EXPECT_EQ(TextOf(w), "+120 coins");

  w.StartTween();
  int frames = 0;
  bool moved = false;
  // Two seconds of 60 frames, with two spare so that the run ends inside the loop.
  for (; frames < 2 * 60 + 2; ++frames) {
    tw.Step();
    const std::string& text = TextOf(w);
    // substr skips the plus sign, and stoi stops at the space before "coins".
    const int shown = std::stoi(text.substr(1));
    EXPECT_GE(shown, 120);
    EXPECT_LE(shown, 155);
    // One value strictly between the ends is enough to tell a count from a jump.
    moved |= shown != 120 && shown != 155;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(TextOf(w), "+155 coins");
}

TEST_F(WidgetsTest, AMalformedTemplateIsShownAsWritten) {
  auto& w = MakeLabel<IntTextDifferenceTweener>(
      "{oops} {0}", [](IntTextDifferenceTweener& t) { t.endValue.SetConstant(5); });
  // One bad placeholder leaves the whole text as it is, the well-formed {0} included.
  EXPECT_EQ(TextOf(w), "{oops} {0}");
}

TEST_F(WidgetsTest, FillBarProgress) {
  auto& go = tw.Create("Bar");
  auto& bar = go.AddComponent<FillBarUI>();
  bar.fillBarImage = &go.AddComponent<Engine::Image>();
  struct Case {
    float cur, max, expected;
  };
  // 1 of 4 gives 0.25 and 5 of 4 is capped at 1. With a max of 0 there is no usable quotient: a
  // positive amount counts as full, and 0 of 0 as empty.
  for (Case c : {Case{1, 4, 0.25f}, Case{3, 0, 1.0f}, Case{0, 0, 0.0f}, Case{5, 4, 1.0f}}) {
    bar.SetProgress(c.cur, c.max);
    EXPECT_FLOAT_EQ(bar.fillBarImage->fillAmount(), c.expected) << c.cur << " / " << c.max;
  }
  bar.SetProgress01(0.7f);
  EXPECT_FLOAT_EQ(bar.fillBarImage->fillAmount(), 0.7f);
}

TEST_F(WidgetsTest, FloatToTimeRoundsSecondsUp) {
  Engine::Variable<float> seconds(2.2f);
  auto& full = MakeLabel<Tintmarch::Utility::AutoTextFloatToTime>(
      "", [&](Tintmarch::Utility::AutoTextFloatToTime& t) { t.variable = &seconds; });
  auto& templated = MakeLabel<Tintmarch::Utility::AutoTextFloatToTime>(
      "Next wave in {0}", [&](Tintmarch::Utility::AutoTextFloatToTime& t) {
        t.variable = &seconds;
        t.replaceFullText = false;
      });
  EXPECT_EQ(TextOf(full), "00:03");
  EXPECT_EQ(TextOf(templated), "Next wave in 00:03");
  struct Case {
    float value;
    const char* shown;
  };
  // A hundredth of a second already shows as one second, while a whole 60 is not pushed up. 125.5
  // becomes 126 = 2 * 60 + 6, so 02:06.
  for (Case c : {Case{0.0f, "00:00"}, Case{0.01f, "00:01"}, Case{60.0f, "01:00"}, Case{125.5f, "02:06"}}) {
    seconds.SetValue(c.value);
    EXPECT_EQ(TextOf(full), c.shown) << c.value;
  }
}

TEST_F(WidgetsTest, IntTweenerRunsLinearlyAndContinuesFromWhatIsShown) {
  Engine::Variable<int> coins(100);
  Engine::Variable<float> duration(1.0f);
  auto& w = MakeLabel<Tintmarch::Utility::AutoIntTweener>("x", [&](Tintmarch::Utility::AutoIntTweener& t) {
    t.variable = &coins;
    t.tweenDuration = &duration;
  });
  tw.Step(30);  // half way: 0 -> 100
  EXPECT_EQ(w.currentAmount(), 50);
  EXPECT_EQ(TextOf(w), "50");

  coins.SetValue(200);  // the next run starts from 50, not from 0
  // Half of the one-second run from 50 to 200 gives 50 + 0.5 * 150 = 125.
  tw.Step(30);
  EXPECT_EQ(w.currentAmount(), 125);
  tw.Step(31);  // the factor is a float sum of frame steps: it passes 1 in the 61st frame
  EXPECT_EQ(w.currentAmount(), 200);
  tw.Step(30);
  EXPECT_EQ(TextOf(w), "200");

  coins.SetValue(200);  // an unchanged assignment also notifies: a new, flat run
  tw.Step();
  EXPECT_EQ(w.currentAmount(), 200);
}

TEST_F(WidgetsTest, IntTweenerWithoutDurationLandsAtOnceEvenWhileTimeStands) {
  Engine::Variable<int> coins(40);
  Engine::Variable<float> duration(0.0f);
  auto& w = MakeLabel<Tintmarch::Utility::AutoIntTweener>("x", [&](Tintmarch::Utility::AutoIntTweener& t) {
    t.variable = &coins;
    t.tweenDuration = &duration;
  });
  Engine::Time::SetTimeScale(0.0f);  // the step is 0 / 0
  tw.Step();
  EXPECT_EQ(TextOf(w), "40");
  coins.SetValue(75);
  // Scaled time still stands, yet the new target is reached. The NaN that 0 / 0 yields must not
  // find its way into the shown integer.
  tw.Step(2);
  EXPECT_EQ(w.currentAmount(), 75);
  EXPECT_EQ(TextOf(w), "75");
  // The time scale is static and not a part of tw, so it is put back to 1 here.
  Engine::Time::SetTimeScale(1.0f);
  tw.Step();
  EXPECT_EQ(TextOf(w), "75");
}

TEST_F(WidgetsTest, TextBindersShowTheValuesTextForms) {
  Engine::Variable<int> wave(3);
  Engine::Variable<bool> started(false);
  Engine::Variable<std::string> name(std::string("Spinner"));

  auto& single = MakeLabel<Tintmarch::Utility::AutoTextSingle>(
      "ignored", [&](Tintmarch::Utility::AutoTextSingle& t) { t.variable = &wave; });
  auto& singleTemplate =
      MakeLabel<Tintmarch::Utility::AutoTextSingle>("Round {0}", [&](Tintmarch::Utility::AutoTextSingle& t) {
        t.variable = &wave;
        t.replaceFullText = false;
      });
  auto& multiple = MakeLabel<Tintmarch::Utility::AutoTextMultiple>(
      "{1}: wave {0} ({2})", [&](Tintmarch::Utility::AutoTextMultiple& t) {
        // Placeholder numbers are positions in this list: {1} is name, although it comes first in
        // the text.
        t.variables = {&wave, &name, &started};
      });
  EXPECT_EQ(TextOf(single), "3");
  EXPECT_EQ(TextOf(singleTemplate), "Round 3");
  EXPECT_EQ(TextOf(multiple), "Spinner: wave 3 (False)");

  wave.SetValue(4);
  started.SetValue(true);
  EXPECT_EQ(TextOf(single), "4");
  EXPECT_EQ(TextOf(singleTemplate), "Round 4");
  EXPECT_EQ(TextOf(multiple), "Spinner: wave 4 (True)");

  Engine::Destroy(multiple.gameObject());
  tw.Step();
  // Three binders listened to wave; the two single ones are left.
  EXPECT_EQ(wave.ListenerCount(), 2u) << "a destroyed binder unregisters";
}

TEST_F(WidgetsTest, IntTweenListenerRestartsItsAnimationOnEveryNotification) {
  Engine::Variable<int> enemies(5);
  auto& go = tw.Create("Counter");
  auto& listener = go.AddComponent<IntTweenListener>();
  listener.variable = &enemies;
  int bumps = 0;
  // Without auto-kill a finished tween stays available, so it can be played again after Complete.
  Engine::Tween bump = Engine::Tweens::FromTo(0, 1, 0.2f, [&](float v) { bumps += v == 0.0f; })
                           .SetId("Bump")
                           .SetTarget(go)
                           .SetAutoKill(false);
  bump.Complete();
  Engine::Tween other =
      Engine::Tweens::FromTo(0, 1, 0.2f, [](float) {}).SetId("Show").SetTarget(go).SetAutoKill(false);
  other.Complete();

  enemies.SetValue(4);  // not registered before its first frame
  EXPECT_TRUE(bump.IsComplete());
  tw.Step();
  // Assigning the value already held still notifies. Bump starts again, while Show on the same
  // target stays complete.
  enemies.SetValue(4);
  EXPECT_TRUE(bump.IsPlaying());
  EXPECT_TRUE(other.IsComplete());
  // Five frames are about 0.083 s of the 0.2 s run, so the next notification comes before its end.
  tw.Step(5);
  enemies.SetValue(3);  // restarts from the beginning, mid-run
  EXPECT_EQ(bump.Elapsed(), 0.0f);

  Engine::Destroy(go);
  tw.Step();
  EXPECT_EQ(enemies.ListenerCount(), 0u);
}

TEST_F(WidgetsTest, AlphaHelpersKeepTheColourAndColorUtilScales) {
  auto& go = tw.Create("UI");
  auto& image = go.AddComponent<Engine::Image>();
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};
  UIImageExtensions::SetAlpha(image, 0.25f);
  EXPECT_EQ(image.color.r, 0.2f);
  EXPECT_EQ(image.color.g, 0.4f);
  EXPECT_EQ(image.color.b, 0.6f);
  EXPECT_EQ(image.color.a, 0.25f);

  auto& text = tw.Create("Label").AddComponent<Text>();
  text.color = {1.0f, 0.5f, 0.0f, 0.3f};
  TextLabelExtensions::SetAlpha(text, 1.0f);
  EXPECT_EQ(text.color.r, 1.0f);
  EXPECT_EQ(text.color.g, 0.5f);
  EXPECT_EQ(text.color.a, 1.0f);

  const Engine::Color c = ColorUtil::GetColor01(255, 51, 0);
  // Channels are divided by 255, so 51 becomes 0.2. Alpha is not passed and comes out as 1.
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 0.2f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_EQ(c.a, 1.0f);
}

}  // namespace
}  // namespace Pitfray::Testing
