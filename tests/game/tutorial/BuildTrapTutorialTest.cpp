/*
 * Plays BuildTrapTutorial through the real build flow and checks what the player sees, which
 * points are open, when the countdown gate opens and which analytics events go out. Start creates
 * the tutorial and sets it going; the tests then advance frames, press menu buttons or raise
 * events by hand. Exact timing checks stop one frame short of a deadline and then take a single
 * step. The parameterised suite feeds in, during the narration, events that normally come after
 * it.
 */
#include "game/tutorial/BuildTrapTutorial.h"

#include "TutorialFixture.h"

namespace Pitfray::Testing {
namespace {

using Strings = std::vector<std::string>;

class BuildTrapTutorialTest : public TutorialFixture {
 protected:
  // Narration T0..T3, the two instructions T4 and T5, the closing T6.
  BuildTrapTutorial& Start(Texts texts = MakeTexts(7, kDelay)) {
    BuildTrapTutorial& t = AddBuildTutorial(std::move(texts));
    t.SetUpTutorial();
    return t;
  }
};

TEST_F(BuildTrapTutorialTest, TheNarratorTalksThenOnlyTheOnePointOpensAndTheFirstTrapStartsTheCountdown) {
  BuildTrapTutorial& t = Start();
  EXPECT_FALSE(gate.Value()) << "the countdown to the first wave stays frozen";
  EXPECT_TRUE(OpenPoints().empty()) << "nothing can be built while the narrator talks";
  EXPECT_EQ(Sent(), Strings{"Tutorial_Begin Tutorial_FirstTrapPlaced"});

  // One frame of 1/60 s short of the tutorial's initial delay of 1.0 s, so the Step below is the
  // frame on which T0 appears.
  tw.RunFor(1.0 - 1.0 / 60);
  EXPECT_TRUE(Speech().empty()) << "the initial delay";
  tw.Step();
  EXPECT_EQ(Speech(), "T0");
  Settle();
  EXPECT_TRUE(BubbleShown());
  // Standing on a point during the narration opens nothing.
  player->SetPosition(points[1].triggerPosition);
  // T0 came up six settling frames, 0.1 s, earlier. After this second 1.1 s have passed, and with
  // changes at 0.5 and 1.0 s T2 is showing. A second is also longer than the build menu's delay of
  // 0.5 s, so an open point would have opened by now.
  tw.RunFor(1.0);
  EXPECT_FALSE(picking.Value());
  EXPECT_EQ(Speech(), "T2");
  StepOff();

  ASSERT_TRUE(tw.RunUntil([&] { return Instruction() == "T4"; }, 2.0));
  Settle();
  EXPECT_FALSE(BubbleShown());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(OpenPoints(), std::vector<int>{1});
  EXPECT_FALSE(gate.Value());

  OpenPoint(1);
  tw.Step();
  EXPECT_EQ(Instruction(), "T5");
  EXPECT_EQ(t.tutorialStep(), 5);
  Settle();
  menu->choiceButtons[0]->trapButton->Press();
  tw.Step();
  EXPECT_TRUE(gate.Value());
  EXPECT_TRUE(FocusShown());
  EXPECT_EQ(Speech(), "T6");
  Settle();
  EXPECT_TRUE(BubbleShown());
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(t.isCompleted());

  tw.RunFor(kDelay);
  EXPECT_TRUE(t.isCompleted());
  Settle();
  EXPECT_FALSE(BubbleShown());
  EXPECT_EQ(Sent(), (Strings{"Tutorial_Begin Tutorial_FirstTrapPlaced",
                             "Tutorial_Complete Tutorial_FirstTrapPlaced"}));
  EXPECT_TRUE(FocusShown()) << "until the wave starts";
  waveStart.Raise();
  EXPECT_FALSE(FocusShown());
}

TEST_F(BuildTrapTutorialTest, AClickOnASkippableTextShowsTheNextAtOnceAndRestartsItsDelay) {
  BuildTrapTutorial& t = Start(MakeTexts(7, 2.0f, {1}));
  ASSERT_TRUE(tw.RunUntil([&] { return Speech() == "T0"; }, 2.0));
  t.NextStep();
  tw.Step();
  EXPECT_EQ(Speech(), "T0") << "T0 is not skippable";
  ASSERT_TRUE(tw.RunUntil([&] { return Speech() == "T1"; }, 3.0));
  // Half of T1's 2.0 s. If the click kept the old timer running, T2 would give way after 1.0 s
  // instead of the full 2.0 s checked below.
  tw.RunFor(1.0);
  t.NextStep();
  EXPECT_EQ(Speech(), "T2");
  EXPECT_EQ(t.tutorialStep(), 2);
  tw.RunFor(2.0 - 1.0 / 60);
  EXPECT_EQ(Speech(), "T2") << "its whole delay, counted from the click";
  tw.Step();
  EXPECT_EQ(Speech(), "T3");
}

TEST_F(BuildTrapTutorialTest, AClickOnTheLastTextWhenSkippableCompletesAtOnce) {
  BuildTrapTutorial& t = AddBuildTutorial(MakeTexts(3, 5.0f, {2}));
  // Equal to the number of texts, so all three are narration and no instruction comes between. T2
  // appears after about 1 + 2 * 5 = 11 s, well within the limit of 20.
  t.stepsBeforeActionNeeded = 3;
  t.SetUpTutorial();
  ASSERT_TRUE(tw.RunUntil([&] { return Speech() == "T2"; }, 20.0));
  Settle();
  t.NextStep();
  EXPECT_TRUE(t.isCompleted());
  Settle();
  EXPECT_FALSE(BubbleShown());
  EXPECT_EQ(Sent().back(), "Tutorial_Complete Tutorial_FirstTrapPlaced");
  t.NextStep();
  EXPECT_EQ(Sent().size(), 2u) << "a completed tutorial ignores clicks";
}

TEST_F(BuildTrapTutorialTest, CancellingKeepsWaitingForATrapAndSteppingBackOnDoesNotAdvanceTwice) {
  BuildTrapTutorial& t = Start();
  ASSERT_TRUE(tw.RunUntil([&] { return Instruction() == "T4"; }, 5.0));
  OpenPoint(1);
  tw.Step();
  EXPECT_EQ(t.tutorialStep(), 5);
  Settle();
  menu->choiceCancelButton->Press();
  // OpenPoint waits for `picking`, so the player must leave and the cancelled flow must close
  // before the second visit can count as a new one.
  StepOff();
  tw.RunFor(1.0);
  EXPECT_EQ(Instruction(), "T5");
  EXPECT_FALSE(gate.Value());
  OpenPoint(1);
  tw.Step();
  EXPECT_EQ(t.tutorialStep(), 5);
  Settle();
  menu->choiceButtons[0]->trapButton->Press();
  tw.Step();
  EXPECT_EQ(t.tutorialStep(), 6);
  EXPECT_EQ(Speech(), "T6");
  EXPECT_TRUE(gate.Value());
}

// Whatever the player managed before the instructions, the script reaches its closing text with
// the countdown running: it used to show the wrong text and, with the trap already built, never
// open the gate at all.
struct Early {
  const char* name;
  bool entered, built;
};
void PrintTo(const Early& c, std::ostream* os) {
  *os << c.name;
}
class BuildTrapEarlyTest : public BuildTrapTutorialTest, public ::testing::WithParamInterface<Early> {};

TEST_P(BuildTrapEarlyTest, StillEndsOnTheClosingTextWithTheGateOpen) {
  const Early& c = GetParam();
  BuildTrapTutorial& t = Start();
  ASSERT_TRUE(tw.RunUntil([&] { return Speech() == "T1"; }, 3.0));
  // Invoked directly, because the points are closed during the narration and walking onto one
  // would open nothing.
  if (c.entered) pointSystem->onEnterPointEvent.Invoke();
  if (c.built) built.Raise(TrapId::FirePit);
  ASSERT_TRUE(tw.RunUntil([&] { return t.tutorialStep() >= 4; }, 3.0));
  tw.Step();
  // SteppedOn arrives at T5 and still needs the trap; TrapEventAlone waits at T4 for the step onto
  // the point. With both done neither branch runs, as the script is already at step 6.
  if (!c.built) {
    EXPECT_EQ(Instruction(), "T5") << "straight on to choosing a trap";
    EXPECT_FALSE(gate.Value());
    built.Raise(TrapId::FirePit);
    tw.Step();
  } else if (!c.entered) {
    EXPECT_EQ(Instruction(), "T4") << "the point still has to be stepped on";
    pointSystem->onEnterPointEvent.Invoke();
    tw.Step();
  }
  EXPECT_EQ(t.tutorialStep(), 6);
  EXPECT_EQ(Speech(), "T6");
  EXPECT_TRUE(gate.Value());
  tw.RunFor(kDelay);
  EXPECT_TRUE(t.isCompleted());
}

INSTANTIATE_TEST_SUITE_P(BeforeTheInstructions, BuildTrapEarlyTest,
                         ::testing::Values(Early{"SteppedOn", true, false},
                                           Early{"SteppedOnAndBuilt", true, true},
                                           Early{"TrapEventAlone", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Pitfray::Testing
