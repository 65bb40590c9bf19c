// The slider through the real pointer path: a press puts the value under the pointer, a drag
// moves it while the press lasts, and the fill and handle show it.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

using namespace Engine;
using Pitfray::Testing::UITestScene;

namespace {

// A 0..100 slider 400 wide in the middle of the screen: x 340 is its left end, 740 its right.
class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    RectTransform& track = s.Element("Slider", {0, 0}, {400, 60});
    track.gameObject().AddComponent<Image>();
    RectTransform& fill = UITestScene::Element(track.transform(), "Fill", {0, 0}, {0, 0});
    fill.gameObject().AddComponent<Image>().raycastTarget = false;
    // The handle sticks out of the track and takes presses too: they reach the slider above it.
    RectTransform& handle = UITestScene::Element(track.transform(), "Handle", {0, 0}, {80, 100});
    handle.gameObject().AddComponent<Image>();
    slider = &track.gameObject().AddComponent<Slider>();
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    slider->onValueChanged.AddListener([this] { ++changes; });
    s.tw.Step();
  }
  static Vector2 At(float fraction, float y = 960) { return {340 + 400 * fraction, y}; }
  void Press(Vector2 p) {
    s.tw.PointerMove(p);
    s.tw.PointerDown(p);
    s.tw.Step();
  }
  void Move(Vector2 p) {
    s.tw.PointerMove(p);
    s.tw.Step();
  }
  void Release() {
    s.tw.PointerUp();
    s.tw.Step();
  }

  UITestScene s;
  Slider* slider = nullptr;
  int changes = 0;
};

TEST_F(SliderTest, APressPutsTheValueUnderThePointerAndTheFillAndHandleShowIt) {
  Press(At(0.25f));
  EXPECT_EQ(slider->value(), 25);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin().x, 0.25f);
  Release();
  EXPECT_EQ(slider->value(), 25);
  EXPECT_EQ(changes, 1) << "a release where the press was changes nothing";
}

TEST_F(SliderTest, ADragMovesTheValueWhileThePressLastsAndIsHeldAtTheEnds) {
  Press(At(0.5f));
  Move(At(0.8f, 1000));  // off the track's height still drags
  EXPECT_EQ(slider->value(), 80);
  Move(At(1.5f));
  EXPECT_EQ(slider->value(), 100);
  Move(At(-0.4f));
  EXPECT_EQ(slider->value(), 0);
  Move(At(0.333f));
  EXPECT_EQ(slider->value(), 33) << "whole numbers";
  const int during = changes;
  Release();
  Move(At(0.9f));
  EXPECT_EQ(slider->value(), 33) << "the pointer moving after the release is no drag";
  EXPECT_EQ(changes, during);
}

TEST_F(SliderTest, APressOnTheHandleBeyondTheTrackGrabsTheSliderToo) {
  slider->SetValue(50);
  Press({540, 1000});  // on the handle, above the track
  EXPECT_EQ(slider->value(), 50);
  Move(At(0.6f, 1000));
  EXPECT_EQ(slider->value(), 60);
}

TEST_F(SliderTest, APressBeganElsewhereNeverDragsIt) {
  auto& other = s.Element("Button", {0, -500}, {200, 100}).gameObject();
  other.AddComponent<Image>();
  other.AddComponent<Button>();
  Press({540, 460});
  Move(At(0.9f));
  Release();
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(SliderTest, ASliderThatIsNotInteractableKeepsItsValue) {
  slider->interactable = false;
  Press(At(0.7f));
  Move(At(0.2f));
  Release();
  slider->interactable = true;
  auto& group = slider->gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  Press(At(0.7f));
  Release();
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(SliderTest, SettingTheValueClampsRoundsAndNotifiesOnlyOnAChange) {
  struct Case {
    float given, shown;
    int changes;
  };
  const Case cases[] = {{40.4f, 40, 1}, {40.2f, 40, 0}, {250, 100, 1}, {-3, 0, 1}, {NAN, 0, 0}};
  for (const Case& c : cases) {
    changes = 0;
    slider->SetValue(c.given);
    EXPECT_EQ(slider->value(), c.shown) << c.given;
    EXPECT_EQ(changes, c.changes) << c.given;
  }
  slider->SetValueWithoutNotify(70);
  EXPECT_EQ(slider->value(), 70);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.7f);
  EXPECT_EQ(changes, 0);
}

}  // namespace
