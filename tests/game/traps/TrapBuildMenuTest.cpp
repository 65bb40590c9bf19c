/*
 * Exercises the build menu through a full rig of points, cards, buttons and trap building.
 * Standing on a point opens its flow and fills the selection panel with cards of the point's type;
 * a card either builds at once or, when the point already holds a trap, leads to the replacement
 * panel. The tests follow the menu's mode, the visibility of both panels and the picking flag
 * together, because a closed flow must reset all of them. After a cancel or a build the player has
 * to step off before the point can be opened anew.
 */
#include "TrapsFixture.h"
#include "platform/engine/Debug.h"

namespace Pitfray::Testing {
namespace {

using Mode = TrapBuildMenuUI::TrapBuildMenuMode;

// Floor point 0, wall point 1.
std::vector<TrapBuildPoint> Points() {
  // In each entry the first vector is where the trap goes and the last is where the player stands.
  // The wall point's trap spot is raised to y = 2, while the floor point's stays at 0.
  return {
      {{0, 0, 3}, {0, 0, 0}, {0, 0, 0}},
      {{6, 2, 3}, {0, 0, 0}, {6, 0, 0}},
  };
}

// Each test adds its cards before calling RigMenu, since the number of kinds against the number of
// choices decides between placeholders and hidden buttons.
class TrapBuildMenuTest : public TrapsFixture {
 protected:
  // The offer always has 3 choices, while the button count may exceed it, so a test can look at a
  // button the offer does not reach.
  void RigMenu(int buttons = 3) {
    RigOptions o;
    o.points = Points();
    o.choices = 3;
    o.buttons = buttons;
    Rig(o);
    Settle();
  }
  // The point's flow opened by standing on it, which fills and shows the menu.
  void Open(int index) {
    // Settling after the point opens lets the panel finish its animation, so Shown and Hidden
    // describe an end state.
    OpenPoint(index);
    Settle();
  }
  TrapChoiceButton& Choice(int i) { return *menu->choiceButtons[static_cast<size_t>(i)]; }
  SimpleUITweener* selection() { return menu->trapSelection; }
  SimpleUITweener* replacement() { return menu->replacementSelection; }
  // Stands on `index`, builds `id` through the menu, then makes the point available again.
  void BuildThroughMenu(int index, TrapId id) {
    // Pressing by stored id and not by position keeps the helper independent of the order of the
    // cards.
    Open(index);
    for (auto* b : menu->choiceButtons)
      if (b->storedTrap() == id) b->trapButton->Press();
    // A fatal assertion returns from this helper only; the calling test runs on after a failure
    // here.
    ASSERT_EQ(building->GetOldTrap(), id);
    // A built point stays closed until a wave ends, hence the raise. Stepping off comes first,
    // because a player still standing there would have the flow reopened in the next frame.
    StepOff();
    waveEnd.Raise();
  }
};

TEST_F(TrapBuildMenuTest, AShortOfferIsPaddedWithComingSoonPlaceholdersThatCannotBePressed) {
  // Two kinds against three choices is what brings out placeholders. The wall point takes only the
  // spinner, so slots 0, 1 and 2 hold one card and two placeholders.
  AddCard(TrapId::FirePit, TrapType::Floor, "FirePit");
  AddCard(TrapId::Spinner, TrapType::Wall, "Spinner");
  RigMenu(4);
  Choice(3).trapName->text = "untouched";
  // A colour with unlike channels shows whether fading replaces the whole colour or just the
  // alpha: 0.25 for placeholders, 1 for a real card, with blue still 0.6.
  for (int i = 0; i < 3; ++i) Choice(i).trapIcon->color = {0.2f, 0.4f, 0.6f, 1.0f};

  // Point 1 is the wall point, so the floor card for the fire pit is left out of the offer.
  Open(1);
  EXPECT_EQ(menu->currentBuildMode(), Mode::Selection);
  EXPECT_TRUE(Shown(selection()));
  EXPECT_EQ(Choice(0).storedTrap(), TrapId::Spinner);
  EXPECT_EQ(Choice(0).trapName->text, "Spinner");
  EXPECT_EQ(Choice(0).trapIcon->sprite, "SpinnerIcon");
  EXPECT_FLOAT_EQ(Choice(0).trapIcon->color.a, 1.0f);
  EXPECT_TRUE(Choice(0).trapButton->interactable);
  for (int i : {1, 2}) {
    TrapChoiceButton& b = Choice(i);
    EXPECT_EQ(b.storedTrap(), TrapId::None) << i;
    EXPECT_EQ(b.trapName->text, "Coming Soon") << i;
    EXPECT_EQ(b.trapIcon->sprite, "ComingSoonIcon") << i;
    EXPECT_FLOAT_EQ(b.trapIcon->color.a, 0.25f) << i;
    EXPECT_FLOAT_EQ(b.trapName->color.a, 0.25f) << i;
    EXPECT_FLOAT_EQ(b.trapIcon->color.b, 0.6f) << "only the alpha changes";
    EXPECT_FALSE(b.trapButton->interactable) << i;
    b.OnClickTrapButton();  // even a click that gets through builds nothing
  }
  EXPECT_EQ(Choice(3).trapName->text, "untouched") << "buttons past the number of choices are left alone";
  EXPECT_TRUE(building->trapsBuilt().empty());

  Choice(0).trapButton->Press();
  Settle();
  EXPECT_EQ(building->GetOldTrap(), TrapId::Spinner);
  EXPECT_EQ(menu->currentBuildMode(), Mode::None);
  EXPECT_TRUE(Hidden(selection()));
  EXPECT_FALSE(picking.Value());
}

TEST_F(TrapBuildMenuTest, AnEmptyOfferShowsOnlyPlaceholdersAndOnlyCancelClosesIt) {
  // The only card is a floor kind and the point is on the wall, so nothing matches and all three
  // slots become placeholders.
  AddCard(TrapId::FirePit, TrapType::Floor, "FirePit");
  RigMenu();
  Open(1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Choice(i).storedTrap(), TrapId::None) << i;
    // Press goes through the button, which placeholders keep non-interactable; the mode and the
    // picking flag below show the flow is still open.
    Choice(i).trapButton->Press();
  }
  EXPECT_EQ(menu->currentBuildMode(), Mode::Selection);
  EXPECT_TRUE(picking.Value());

  menu->choiceCancelButton->Press();
  Settle();
  EXPECT_EQ(menu->currentBuildMode(), Mode::None);
  EXPECT_TRUE(Hidden(selection()));
  EXPECT_FALSE(picking.Value());
  EXPECT_TRUE(pointSystem->needToReenter());
}

// The shipped case: as many choices as kinds. A point shows only what can be built on it, each
// card with its line, and no "coming soon" promise.
TEST_F(TrapBuildMenuTest, WithNoMoreChoicesThanKindsOnlyTheOfferedCardsShow) {
  // Three kinds against three choices is enough to switch from placeholders to hidden buttons.
  AddStandardCards();
  for (auto& card : cards) card->trapDescription = card->trapDisplayName + " does this";
  RigMenu();
  // The description text is optional on a button, and the other tests run without adding one; here
  // each button gets its own line.
  for (TrapChoiceButton* b : menu->choiceButtons)
    b->trapDescription = &tw->CreateGameObject("Line", &b->transform()).AddComponent<Engine::Text>();
  Open(0);
  ASSERT_EQ(menu->choiceButtons.size(), 3u);
  EXPECT_TRUE(Choice(0).gameObject().activeSelf());
  EXPECT_TRUE(Choice(1).gameObject().activeSelf());
  EXPECT_FALSE(Choice(2).gameObject().activeSelf()) << "two floor kinds: the third button is not shown";
  // Comparing by the id each button stores makes the check hold whichever floor card comes first.
  for (int i : {0, 1})
    EXPECT_EQ(Choice(i).trapDescription->text, ToText(Choice(i).storedTrap()) + " does this");
  menu->choiceCancelButton->Press();
  // Cancelling leaves the point waiting for the player to leave, so without this step the next
  // point would not be detected.
  StepOff();
  Open(1);
  EXPECT_EQ(Choice(0).storedTrap(), TrapId::Spinner);
  EXPECT_TRUE(Choice(0).gameObject().activeSelf());
  EXPECT_FALSE(Choice(1).gameObject().activeSelf());
  EXPECT_FALSE(Choice(2).gameObject().activeSelf());
}

// A quick double tap on a card: the first builds, the second lands on the panel while it is
// still shrinking away and must neither build nor open the replacement panel over the new trap.
TEST_F(TrapBuildMenuTest, ASecondTapOnAClosingPanelDoesNothing) {
  AddStandardCards();
  RigMenu();
  Open(0);
  TrapChoiceButton& card = Choice(0);
  // Read from the button and not assumed, since the order of the two floor cards does not matter
  // here.
  const TrapId first = card.storedTrap();
  ASSERT_NE(first, TrapId::None);
  EXPECT_TRUE(selection()->takesInput());
  card.trapButton->Press();
  // A single step leaves the panel partly shrunk: not yet hidden, but already refusing input. That
  // is the moment the second tap has to hit.
  tw.Step();
  ASSERT_FALSE(Hidden(selection())) << "still on its way out";
  EXPECT_FALSE(selection()->takesInput());
  card.trapButton->Press();
  Settle();
  EXPECT_EQ(menu->currentBuildMode(), Mode::None);
  EXPECT_TRUE(Hidden(replacement()));
  EXPECT_EQ(builtIds, std::vector<TrapId>{first});

  // Nor does a build or replacement asked for in code once the flow has ended.
  building->BuildTrap(TrapId::ExplodingBarrel);
  building->SendReplacementOrder(TrapId::ExplodingBarrel);
  EXPECT_EQ(menu->currentBuildMode(), Mode::None);
  EXPECT_EQ(building->GetOldTrap(), first);
  EXPECT_EQ(building->trapsBuilt().size(), 1u);
  EXPECT_EQ(trapsBuilt.Value(), 1);

  // Shown again, the panel answers as before.
  StepOff();
  // Point 1 holds no trap, so it opens without waiting for a wave end.
  Open(1);
  EXPECT_TRUE(selection()->takesInput());
}

TEST_F(TrapBuildMenuTest, TheMenuObjectIsActivatedWhenItOpens) {
  AddStandardCards();
  RigMenu();
  // An inactive menu object could not show its panel, so opening has to switch it on first.
  menu->gameObject().SetActive(false);
  Open(0);
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_EQ(menu->currentBuildMode(), Mode::Selection);
}

// The parameter picks the button: true for keepOldButton, false for cancelButton. Both must end
// the flow in the same way.
class KeepOldTest : public TrapBuildMenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeepOldTest, KeepOldAndCancelLeaveThePointAsItWasAndCancelTheFlow) {
  AddStandardCards();
  RigMenu();
  // A trap has to stand on the point first, as only then does choosing a card lead to the
  // replacement panel.
  BuildThroughMenu(0, TrapId::FirePit);
  Open(0);
  ASSERT_EQ(Choice(0).storedTrap(), TrapId::ExplodingBarrel) << "the standing kind is not offered";
  Choice(0).trapButton->Press();
  Settle();
  EXPECT_EQ(menu->currentBuildMode(), Mode::Replacement);
  EXPECT_TRUE(Hidden(selection()));
  EXPECT_TRUE(Shown(replacement()));
  EXPECT_EQ(menu->replacementTrapId(), TrapId::ExplodingBarrel);

  int cancels = 0;
  // The listener is added after the setup, so the count covers just the button under test and must
  // be exactly 1.
  building->onCancelBuild.AddListener([&] { ++cancels; });
  (GetParam() ? menu->keepOldButton : menu->cancelButton)->Press();
  Settle();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(menu->currentBuildMode(), Mode::None);
  // Backing out clears the stored id; otherwise the next replacement could start from a choice the
  // player had dropped.
  EXPECT_EQ(menu->replacementTrapId(), TrapId::None);
  EXPECT_TRUE(Hidden(replacement()));
  EXPECT_EQ(building->GetOldTrap(), TrapId::FirePit);
  EXPECT_EQ(building->trapsBuilt().size(), 1u);
  EXPECT_FALSE(picking.Value());
  EXPECT_TRUE(pointSystem->needToReenter());
}

INSTANTIATE_TEST_SUITE_P(Buttons, KeepOldTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "KeepOld" : "Cancel"; });

TEST_F(TrapBuildMenuTest, ReplaceBuildsTheChosenTrapAndKeepsItsIdStored) {
  AddStandardCards();
  RigMenu();
  BuildThroughMenu(0, TrapId::FirePit);
  Open(0);
  // Replace is pressed right after the card, with no frame in between, so the replacement panel
  // must take input as soon as it is called up.
  Choice(0).trapButton->Press();
  menu->replaceButton->Press();
  Settle();
  EXPECT_EQ(building->GetOldTrap(), TrapId::ExplodingBarrel);
  // The count stays at 1 because a replacement swaps the trap on a point that was already counted,
  // while builtIds records both builds.
  EXPECT_EQ(trapsBuilt.Value(), 1);
  EXPECT_EQ(builtIds, (std::vector<TrapId>{TrapId::FirePit, TrapId::ExplodingBarrel}));
  EXPECT_EQ(menu->currentBuildMode(), Mode::None);
  EXPECT_TRUE(Hidden(replacement()));
  // Unlike keeping the old trap, a completed replacement leaves the id stored.
  EXPECT_EQ(menu->replacementTrapId(), TrapId::ExplodingBarrel);
  EXPECT_FALSE(picking.Value());
}

TEST_F(TrapBuildMenuTest, AWaveStartClosesTheReplacementPanelOnlyAndCancels) {
  AddStandardCards();
  RigMenu();
  BuildThroughMenu(0, TrapId::FirePit);
  Open(0);
  Choice(0).trapButton->Press();
  Settle();
  ASSERT_TRUE(Shown(replacement()));

  waveStart.Raise();
  // One step is enough to see the hide begin: the scale drops below 1 while the panel is still
  // shrinking.
  tw.Step();
  EXPECT_EQ(menu->currentBuildMode(), Mode::None);
  EXPECT_LT(replacement()->transform().localScale().x, 1.0f) << "the replacement panel hides";
  // The selection panel closed when the card was chosen; starting its hide again would make it
  // visible for a moment.
  EXPECT_TRUE(Hidden(selection())) << "the selection panel's hide is not replayed";
  EXPECT_FALSE(picking.Value());
  EXPECT_TRUE(pointSystem->needToReenter());
  EXPECT_EQ(building->GetOldTrap(), TrapId::FirePit);
}

TEST_F(TrapBuildMenuTest, ReplaceWithoutAStoredIdWarnsAndReplacesWithARandomCardOfThePointsType) {
  AddStandardCards();
  RigMenu();
  BuildThroughMenu(0, TrapId::FirePit);
  Open(0);
  // No card was chosen in this flow, so there is no id to replace with and the fallback has to
  // pick one.
  ASSERT_EQ(menu->replacementTrapId(), TrapId::None);

  // Only a click inside the open flow gets this far: a hiding panel takes none.
  Engine::Debug::Capture capture;
  // Called directly because the replacement panel, with its button, is not open at this point.
  menu->OnClickReplace();
  bool warned = false;
  for (const auto& r : capture.traced())
    warned |= r.type == Engine::LogType::Warning && r.prefix.find("[TrapReplacement]") != std::string::npos &&
              r.text == "Something that shouldn't happen. We will randomly assign a trap now for replacement";
  EXPECT_TRUE(warned);
  const TrapId now = building->GetOldTrap();
  // The draw covers both floor kinds, including the one already standing, so either result is
  // right; the spinner would be wrong on a floor point.
  EXPECT_TRUE(now == TrapId::FirePit || now == TrapId::ExplodingBarrel) << ToText(now);
  EXPECT_EQ(menu->replacementTrapId(), now);
  EXPECT_EQ(builtIds.back(), now);
  EXPECT_EQ(trapsBuilt.Value(), 1);
}

}  // namespace
}  // namespace Pitfray::Testing
