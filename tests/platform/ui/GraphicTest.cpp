/*
 * Covers the parts of the UI that need no pointer: fill amounts, group transparency, rich text and
 * click events. Each test builds what it needs and reads results directly after a change; a frame
 * is stepped only where a destroyed object has to be gone. The event tests change the listener
 * list while it is running, which fixes what a listener may do from inside a call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

using namespace Engine;
using Pitfray::Testing::UITestScene;

namespace {

TEST(Image, FillAmountIsClampedToZeroOne) {
  UITestScene s;
  auto& image = s.Element("Bar", {0, 0}, {100, 10}).gameObject().AddComponent<Image>();
  image.type = Image::Type::Filled;
  struct Case {
    float in, out;
  };
  // Infinities and NaN are included because NaN fails every ordered comparison, so a plain clamp
  // could let it through; it has to end up as 0.
  const float inf = std::numeric_limits<float>::infinity();
  for (Case c : {Case{0.25f, 0.25f}, Case{0, 0}, Case{1, 1}, Case{-0.5f, 0}, Case{1.5f, 1}, Case{-inf, 0},
                 Case{inf, 1}, Case{std::nanf(""), 0}}) {
    image.SetFillAmount(c.in);
    EXPECT_EQ(image.fillAmount(), c.out) << c.in;
  }
}

TEST(Graphic, CanvasGroupAlphasMultiplyUntilAGroupIgnoresItsParents) {
  UITestScene s;
  RectTransform& panel = s.Element("Panel", {0, 0}, {100, 100});
  auto& outer = panel.gameObject().AddComponent<CanvasGroup>();
  outer.alpha = 0.5f;
  RectTransform& inner = UITestScene::Element(panel.transform(), "Inner", {0, 0}, {50, 50});
  auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  auto& image = inner.gameObject().AddComponent<Image>();
  image.color = Color(1, 0, 0, 0.8f);
  // 0.8 of the image times 0.5 for each of the two groups gives 0.2. Only alpha is affected, so
  // red stays at 1.
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.2f);
  EXPECT_FLOAT_EQ(image.drawColor().r, 1.0f);
  innerGroup.ignoreParentGroups = true;
  // The outer group drops out, leaving 0.8 * 0.5.
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.4f);
  innerGroup.alpha = 3.0f;  // overshooting tweens do not brighten
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.8f);
}

TEST(Text, RichTextTagsAreNotCharacters) {
  struct Case {
    const char* text;
    bool rich;
    const char* parsed;
  };
  // Only known tags vanish. A line break tag turns into a newline, a lone angle bracket or an
  // unknown tag stays as typed, text inside noparse is kept literally, and with rich text off
  // nothing is removed.
  for (Case c : {Case{"<b>Missing Health Component</b>", true, "Missing Health Component"},
                 Case{"<size=25>Recover</size> <color=#FF0000>now</color>", true, "Recover now"},
                 Case{"a<br>b", true, "a\nb"}, Case{"1 < 2 and 3 > 2", true, "1 < 2 and 3 > 2"},
                 Case{"<unknown>tag", true, "<unknown>tag"}, Case{"<noparse><b></noparse>x", true, "<b>x"},
                 Case{"<b>bold</b>", false, "<b>bold</b>"}}) {
    EXPECT_EQ(Text::StripTags(c.text, c.rich), c.parsed) << c.text;
  }
}

TEST(Text, VisibleCharactersRevealTheParsedTextInCodePoints) {
  UITestScene s;
  auto& label = s.Element("Label", {0, 0}, {300, 50}).gameObject().AddComponent<Text>();
  label.text = "<b>Héllo</b> 🙂!";
  // Five letters, a space, the emoji and the exclamation mark. The UTF-16 length below is taken
  // from the raw text instead, tags included: 7 for the tags, 6 for word and space, 2 and 1.
  EXPECT_EQ(label.characterCount(), 8);
  EXPECT_EQ(Text::Utf16Length(label.text), 16) << "the emoji is two 16-bit units";
  EXPECT_EQ(label.visibleText(), "Héllo 🙂!");
  label.maxVisibleCharacters = 0;
  EXPECT_EQ(label.visibleText(), "");
  // The accented letter is two bytes in UTF-8, so cutting by bytes would split it.
  label.maxVisibleCharacters = 2;
  EXPECT_EQ(label.visibleText(), "Hé");
  label.maxVisibleCharacters = 7;
  EXPECT_EQ(label.visibleText(), "Héllo 🙂");
  // Negative limits act like zero and do not mean unlimited.
  label.maxVisibleCharacters = -3;
  EXPECT_EQ(label.visibleText(), "");
}

class Owner : public Component {
 public:
  int calls = 0;
  void OnClick() { ++calls; }
};

TEST(UIEvent, ListenersRunInOrderAndMayChangeTheListWhileRunning) {
  UIEvent ev;
  std::vector<int> order;
  // Needed before the first listener is added, since that listener captures it by reference; it
  // receives its real id further down, before Invoke.
  UIEvent::ListenerId second = 0;
  ev.AddListener([&] {
    order.push_back(1);
    ev.RemoveListener(second);                    // takes effect at once
    ev.AddListener([&] { order.push_back(4); });  // waits for the next invocation
  });
  second = ev.AddListener([&] { order.push_back(2); });
  ev.AddListener([&] { order.push_back(3); });
  ev.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  // Three were added, one removed and one added during the call, so three remain although only two
  // ran.
  EXPECT_EQ(ev.listenerCount(), 3);
}

TEST(UIEvent, MemberListenersAreKeptOnceAndStopWithTheirObject) {
  UITestScene s;
  auto& owner = s.tw.Create("Owner").AddComponent<Owner>();
  UIEvent ev;
  ev.AddListener(&owner, &Owner::OnClick);
  // Adding the same object and method twice leaves a single entry, so one Invoke calls once and
  // one removal is enough.
  ev.AddListener(&owner, &Owner::OnClick);
  ev.Invoke();
  EXPECT_EQ(owner.calls, 1);
  EXPECT_TRUE(ev.RemoveListener(&owner, &Owner::OnClick));
  ev.Invoke();
  EXPECT_EQ(owner.calls, 1);

  ev.AddListener(&owner, &Owner::OnClick);
  Destroy(owner.gameObject());
  s.tw.Step();
  ev.Invoke();  // must not reach the freed object (the sanitizer would see it)
  // The entry of a dead object stays in the list and is skipped when invoked. The owner itself
  // must not be read any more at this point.
  EXPECT_EQ(ev.listenerCount(), 1);
}

}  // namespace
