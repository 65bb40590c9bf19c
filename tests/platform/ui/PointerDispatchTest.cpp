/*
 * Checks which elements a pointer hits, in what order, and when a press and release make a click.
 * The first fixture overlaps a panel and a card and either asks the event system for hits at a
 * point or moves the pointer and steps a frame. The second plays scripts of pointer actions
 * against two buttons, one frame per entry, and counts clicks. Hit queries answer at once after a
 * change, while hover, press and click states are read after a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"

using namespace Engine;
using Pitfray::Testing::UITestScene;

namespace {

constexpr Vector2 kCentre{540, 960};
// The panel covers 340 to 740 across and 760 to 1160 up, so this point misses both elements.
constexpr Vector2 kOutside{100, 100};

class PointerOverTest : public ::testing::Test {
 protected:
  // Creation order matters: the card is the later sibling and therefore lies on top of the panel.
  PointerOverTest() {
    // A large panel with a smaller card drawn over its middle.
    panel = &s.Element("Panel", {0, 0}, {400, 400}).gameObject().AddComponent<Image>();
    card = &s.Element("Card", {0, 0}, {100, 100}).gameObject().AddComponent<Image>();
  }
  // Asks the event system directly, front to back, without moving the pointer or running a frame.
  std::vector<std::string> HitsAt(Vector2 p) {
    std::vector<RaycastResult> hits;
    s.events->RaycastAll(p, hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    return names;
  }
  // The pointer state is worked out during a frame, so the step between moving and asking is
  // required.
  bool OverAfterMovingTo(Vector2 p) {
    s.tw.PointerMove(p);
    s.tw.Step();
    return s.events->IsPointerOverGameObject();
  }
  using Names = std::vector<std::string>;
  UITestScene s;
  Image* panel;
  Image* card;
};

TEST_F(PointerOverTest, OverlappingElementsAreHitTopmostFirst) {
  EXPECT_EQ(HitsAt(kCentre), (Names{"Card", "Panel"}));
  // 120 to the right is past the card's half width of 50 but within the panel's 200.
  EXPECT_EQ(HitsAt(kCentre + Vector2(120, 0)), (Names{"Panel"}));
  EXPECT_EQ(HitsAt(kOutside), Names{});
  // Hierarchy order decides within a canvas: the card's own children draw above it.
  auto& label =
      UITestScene::Element(card->transform(), "Label", {0, 0}, {50, 20}).gameObject().AddComponent<Text>();
  label.text = "Go";
  EXPECT_EQ(HitsAt(kCentre), (Names{"Label", "Card", "Panel"}));
  // The card moves behind the panel and takes its label along; the label still lies above its own
  // card.
  card->transform().SetAsFirstSibling();
  EXPECT_EQ(HitsAt(kCentre), (Names{"Panel", "Label", "Card"}));
}

TEST_F(PointerOverTest, HigherSortingOrderWinsOverCreationOrder) {
  Canvas& popup = s.AddCanvas("Popup", 5);
  UITestScene::Element(popup.transform(), "Dialog", {0, 0}, {50, 50}).gameObject().AddComponent<Image>();
  Canvas& late = s.AddCanvas("Late", 0);
  UITestScene::Element(late.transform(), "Late", {0, 0}, {50, 50}).gameObject().AddComponent<Image>();
  // Late has the same order as the first canvas, so between those two the one created later comes
  // first.
  EXPECT_EQ(HitsAt(kCentre), (Names{"Dialog", "Late", "Card", "Panel"}));
  // A changed order counts for the next query, without a frame in between.
  popup.sortingOrder = -1;
  EXPECT_EQ(HitsAt(kCentre), (Names{"Late", "Card", "Panel", "Dialog"}));
}

TEST_F(PointerOverTest, ElementsThatLetThePointerThroughAreNotHit) {
  // Each way of letting the pointer through is undone before the next is tried, so a miss can come
  // only from the one being tested.
  card->raycastTarget = false;
  EXPECT_EQ(HitsAt(kCentre), (Names{"Panel"}));
  card->raycastTarget = true;
  card->SetEnabled(false);
  EXPECT_EQ(HitsAt(kCentre), (Names{"Panel"}));
  card->SetEnabled(true);
  auto& group = card->gameObject().AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(HitsAt(kCentre), (Names{"Panel"}));
  group.SetEnabled(false);  // a disabled group has no say
  EXPECT_EQ(HitsAt(kCentre), (Names{"Card", "Panel"}));
  // Invisible but blocking, as the platform does: alpha does not decide hits.
  card->color.a = 0;
  EXPECT_EQ(HitsAt(kCentre), (Names{"Card", "Panel"}));
}

// Groups and canvases nested every way: a ray hits exactly the graphics that say they are
// raycastable, a group above the canvas included.
TEST_F(PointerOverTest, HitsAreTheGraphicsThatSayTheyAreRaycastable) {
  auto image = [](Transform& parent, const char* name) -> Image& {
    return UITestScene::Element(parent, name, {0, 0}, {300, 300}).gameObject().AddComponent<Image>();
  };
  auto& aboveGroup = s.tw.Create("Above").AddComponent<CanvasGroup>();
  s.canvas->transform().SetParent(&aboveGroup.transform());
  Image& outer = image(s.canvas->transform(), "Outer");
  auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
  Image& inner = image(outer.transform(), "Inner");
  auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
  // This cuts the inner branch off from the two groups above it, so the inner elements can be hit
  // while the outer one is not.
  innerGroup.ignoreParentGroups = true;
  Image& deep = image(inner.transform(), "Deep");
  Image& nestedImage = image(deep.transform(), "Nested");
  auto& nested = nestedImage.gameObject().AddComponent<Canvas>();
  Image& inNested = image(nestedImage.transform(), "InNested");
  const std::vector<Image*> all{panel, card, &outer, &inner, &deep, &nestedImage, &inNested};
  // Six switches, one bit each, give 64 combinations.
  for (int flags = 0; flags < 64; ++flags) {
    aboveGroup.blocksRaycasts = flags & 1;
    outerGroup.blocksRaycasts = flags & 2;
    outerGroup.SetEnabled(flags & 4);
    innerGroup.blocksRaycasts = flags & 8;
    nested.SetEnabled(flags & 16);
    nested.raycastEnabled = flags & 32;
    Names expected;
    for (const Image* g : all)
      if (g->IsRaycastable()) expected.push_back(g->gameObject().name());
    Names hits = HitsAt(kCentre);
    // Sorted on both sides because only the set of hits matters here; the order has its own tests.
    std::sort(expected.begin(), expected.end());
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, expected) << "flags " << flags;
  }
}

TEST_F(PointerOverTest, InactiveOrDisabledCanvasesAreNotHit) {
  EXPECT_TRUE(OverAfterMovingTo(kCentre));
  EXPECT_FALSE(OverAfterMovingTo(kOutside));

  // Each block switches off one thing, checks, and switches it on again, so the following check
  // starts from a canvas that can be hit.
  s.canvas->gameObject().SetActive(false);
  EXPECT_FALSE(OverAfterMovingTo(kCentre));
  s.canvas->gameObject().SetActive(true);
  EXPECT_TRUE(OverAfterMovingTo(kCentre));
  s.canvas->SetEnabled(false);
  EXPECT_FALSE(OverAfterMovingTo(kCentre));
  s.canvas->SetEnabled(true);
  s.canvas->raycastEnabled = false;
  EXPECT_FALSE(OverAfterMovingTo(kCentre));
  s.canvas->raycastEnabled = true;
  panel->gameObject().SetActive(false);
  EXPECT_EQ(HitsAt(kCentre), (Names{"Card"}));
  // A disabled nested canvas hides what it holds.
  auto& nested = card->gameObject().AddComponent<Canvas>();
  // The canvas sits on the card itself, so enabled it changes nothing, and disabled it takes the
  // card out of the hits. The panel is inactive by now, which leaves no hit at all.
  EXPECT_EQ(HitsAt(kCentre), (Names{"Card"}));
  nested.SetEnabled(false);
  EXPECT_EQ(HitsAt(kCentre), Names{});
}

TEST_F(PointerOverTest, WithoutAnEventSystemNothingIsOverTheUI) {
  EXPECT_TRUE(OverAfterMovingTo(kCentre));
  s.events->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  // The module holds on to the object under the pointer between frames, so a frame has to run
  // before it can be seen to let go.
  s.tw.Step();
  EXPECT_EQ(s.tw->GetModule<UIModule>().pointerOverObject(), nullptr);
}

// Pointer scripts for the click rules: one entry per frame.
struct Frame {
  // DownUp puts press and release into one frame, as a very quick tap does.
  enum Kind { Down, Move, Up, DownUp } kind;
  Vector2 at;
};

struct ClickCase {
  // Also serves as the suffix of the test name, so it must be unique and free of spaces.
  const char* name;
  std::vector<Frame> frames;
  int expectedClicks;
};

constexpr Vector2 kButton{540, 960};
// Middle of the label, which is a child of the button and is drawn over it.
constexpr Vector2 kLabel{560, 960};
// Middle of the second button, 340 above the first.
constexpr Vector2 kOther{540, 1300};

class ButtonClickTest : public ::testing::TestWithParam<ClickCase> {
 protected:
  // The label covers part of the button and is hit first there, so a press on it has to reach the
  // button through the parent. The second button is there to catch clicks that go to the wrong
  // place.
  ButtonClickTest() {
    RectTransform& rt = s.Element("Button", {0, 0}, {200, 80});
    rt.gameObject().AddComponent<Image>();
    button = &rt.gameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    UITestScene::Element(rt.transform(), "Label", {20, 0}, {100, 40}).gameObject().AddComponent<Text>().text =
        "OK";
    RectTransform& other = s.Element("Other", {0, 340}, {200, 80});
    other.gameObject().AddComponent<Image>();
    otherButton = &other.gameObject().AddComponent<Button>();
    otherButton->onClick.AddListener([this] { ++otherClicks; });
  }
  // Steps once after each entry, so entries stand for frames and the pointer position carries over
  // from one call of Play to the next.
  void Play(const std::vector<Frame>& frames) {
    for (const Frame& f : frames) {
      switch (f.kind) {
        case Frame::Down:
          s.tw.PointerDown(f.at);
          break;
        case Frame::Move:
          s.tw.PointerMove(f.at);
          break;
        case Frame::Up:
          // Releasing takes no position, so the pointer is moved there first and both land in the
          // same frame.
          s.tw.PointerMove(f.at), s.tw.PointerUp();
          break;
        case Frame::DownUp:
          s.tw.PointerDown(f.at), s.tw.PointerUp();
          break;
      }
      s.tw.Step();
    }
  }
  UITestScene s;
  Button* button;
  Button* otherButton;
  int clicks = 0;
  int otherClicks = 0;
};

TEST_P(ButtonClickTest, ClicksOnlyWhenPressedAndReleasedOverTheSameButton) {
  Play(GetParam().frames);
  EXPECT_EQ(clicks, GetParam().expectedClicks);
  EXPECT_EQ(otherClicks, 0);
}

// What counts is where the press began and where the release ends: leaving and coming back still
// clicks, while entering with the button already held does not.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ButtonClickTest,
    ::testing::Values(
        ClickCase{"DownUpInside", {{Frame::Down, kButton}, {Frame::Up, kButton}}, 1},
        ClickCase{"SameFrame", {{Frame::DownUp, kButton}}, 1},
        ClickCase{"OnTheLabel", {{Frame::Down, kLabel}, {Frame::Up, kLabel}}, 1},
        ClickCase{"ReleasedOutside", {{Frame::Down, kButton}, {Frame::Up, kOutside}}, 0},
        ClickCase{
            "PressedOutside", {{Frame::Down, kOutside}, {Frame::Move, kButton}, {Frame::Up, kButton}}, 0},
        ClickCase{
            "OutAndBackIn",
            {{Frame::Down, kButton}, {Frame::Move, kOutside}, {Frame::Move, kLabel}, {Frame::Up, kButton}},
            1},
        ClickCase{"ReleasedOnAnotherButton", {{Frame::Down, kButton}, {Frame::Up, kOther}}, 0},
        ClickCase{
            "TwoClicks",
            {{Frame::Down, kButton}, {Frame::Up, kButton}, {Frame::Down, kButton}, {Frame::Up, kButton}},
            2}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses TEST_F on a parameterised fixture, so it runs once and GetParam must not be called in it.
TEST_F(ButtonClickTest, NonInteractableButtonsDoNotClickButStillTakeThePointer) {
  button->interactable = false;
  Play({{Frame::Down, kButton}, {Frame::Up, kButton}});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(s.events->IsPointerOverGameObject()) << "a disabled button still blocks what lies below";
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);

  button->interactable = true;
  auto& group = button->gameObject().AddComponent<CanvasGroup>();
  // The button's own flag is on again, yet a group that is not interactable has to block the click
  // as well.
  group.interactable = false;
  Play({{Frame::Down, kButton}, {Frame::Up, kButton}});
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  Play({{Frame::Down, kButton}, {Frame::Up, kButton}});
  EXPECT_EQ(clicks, 1);

  // Made interactable again between press and release: the click counts at release.
  button->interactable = false;
  Play({{Frame::Down, kButton}});
  button->interactable = true;
  // The press went to a disabled button and is remembered all the same; had it been dropped, the
  // count would stay at 1.
  Play({{Frame::Up, kButton}});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonClickTest, HoverAndPressStatesFollowThePointer) {
  using State = Selectable::SelectionState;
  Play({{Frame::Move, kOutside}});
  EXPECT_EQ(button->currentSelectionState(), State::Normal);
  Play({{Frame::Move, kLabel}});
  EXPECT_EQ(button->currentSelectionState(), State::Highlighted);
  Play({{Frame::Down, kLabel}});
  EXPECT_EQ(button->currentSelectionState(), State::Pressed);
  // The pointer is over the label, but the pressed object is the button that handles the click.
  EXPECT_EQ(s.tw->GetModule<UIModule>().pressedObject(), &button->gameObject());
  Play({{Frame::Move, kOutside}});
  // Away from the button the look goes back to normal, while the press itself is kept until
  // release. That is what lets a pointer come back and still click.
  EXPECT_EQ(button->currentSelectionState(), State::Normal);
  EXPECT_TRUE(button->isPointerDown());
  Play({{Frame::Up, kOutside}});
  EXPECT_FALSE(button->isPointerDown());
  EXPECT_EQ(s.tw->GetModule<UIModule>().pressedObject(), nullptr);
}

TEST_F(ButtonClickTest, AListenerMayDestroyTheButtonItClicked) {
  std::vector<std::string> order;
  button->onClick.AddListener([&] {
    order.push_back("second");
    Destroy(button->gameObject());
  });
  // The listener from the fixture runs first and counts the click, then the second destroys the
  // button, and the third still has to run within the same call.
  button->onClick.AddListener([&] { order.push_back("third"); });
  Play({{Frame::Down, kButton}, {Frame::Up, kButton}});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "third"}));
  // After the destruction the same point holds nothing to press. Only the counter and the event
  // system are read from here on, not the button pointer.
  Play({{Frame::Down, kButton}, {Frame::Up, kButton}});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(s.events->IsPointerOverGameObject());
}

}  // namespace
