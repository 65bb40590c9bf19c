#include "game/tutorial/ReplaceTrapTutorial.h"

#include "TutorialFixture.h"

namespace Pitfray::Testing {
namespace {

using Strings = std::vector<std::string>;

const std::string kBegun[] = {"Tutorial_Begin Tutorial_TrapReplaced", "Tutorial_Begin Tutorial_TrapRemoved"};

class ReplaceTrapTutorialTest : public TutorialFixture {
 protected:
  // A trap stands on point 1 and the first wave has ended (the points have heard it first): the
  // replace tutorial starts. Narration T0..T2, the instruction T3, the closing T4.
  ReplaceTrapTutorial& Start() {
    BuildOn(1);
    waveIndex.SetValue(1);
    waveEnd.Raise();
    ReplaceTrapTutorial& t = AddReplaceTutorial(MakeTexts(5, kDelay));
    t.stepsBeforeActionNeeded = 3;
    t.SetUpTutorial();
    return t;
  }
};

TEST_F(ReplaceTrapTutorialTest, ReplacingTheTrapEndsTheWaitingAndOpensTheGate) {
  ReplaceTrapTutorial& t = Start();
  EXPECT_FALSE(gate.Value());
  EXPECT_TRUE(OpenPoints().empty()) << "the set-up's disabling holds through the narration";
  EXPECT_EQ(Sent(), (Strings{kBegun[0], kBegun[1]}));

  ASSERT_TRUE(tw.RunUntil([&] { return Instruction() == "T3"; }, 4.0));
  Settle();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(OpenPoints(), (std::vector<int>{0, 1, 2})) << "every point, the one with the trap too";
  EXPECT_EQ(t.tutorialStep(), 3);

  OpenPoint(1);
  tw.Step();
  Settle();
  EXPECT_FALSE(PanelShown()) << "out of the build menu's way";
  const TrapId offered = menu->choiceButtons[0]->storedTrap();
  menu->choiceButtons[0]->trapButton->Press();
  Settle();
  ASSERT_EQ(menu->currentBuildMode(), TrapBuildMenuUI::TrapBuildMenuMode::Replacement);
  EXPECT_FALSE(gate.Value());
  menu->replaceButton->Press();
  EXPECT_EQ(builtIds.back(), offered);
  tw.Step();
  EXPECT_TRUE(gate.Value());
  EXPECT_EQ(t.tutorialStep(), 4);
  EXPECT_EQ(Speech(), "T4");
  EXPECT_TRUE(tutorialHud->shouldShowEndBanner());

  tw.RunFor(kDelay);
  EXPECT_TRUE(t.isCompleted());
  EXPECT_FALSE(tutorialHud->shouldShowEndBanner()) << "no round end banner from here on";
  EXPECT_EQ(Sent(), (Strings{kBegun[0], kBegun[1], "Tutorial_Complete Tutorial_TrapRemoved",
                             "Tutorial_Complete Tutorial_TrapReplaced"}));
}

// Building on an empty point, keeping the old trap and cancelling all end the waiting; only a
// build sends the replacement's completion.
struct WayOut {
  const char* name;
  int point;
  const char* press;  // after choosing the first card: "keep", "cancelReplace"; or "cancel" instead
  bool builds;
};
void PrintTo(const WayOut& c, std::ostream* os) {
  *os << c.name;
}
class ReplaceWayOutTest : public ReplaceTrapTutorialTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(ReplaceWayOutTest, EndsTheWaiting) {
  const WayOut& c = GetParam();
  const std::string press = c.press ? c.press : "";
  ReplaceTrapTutorial& t = Start();
  ASSERT_TRUE(tw.RunUntil([&] { return Instruction() == "T3"; }, 4.0));
  OpenPoint(c.point);
  Settle();
  if (press == "cancel") {
    menu->choiceCancelButton->Press();
  } else {
    menu->choiceButtons[0]->trapButton->Press();
    Settle();
    if (press == "keep") menu->keepOldButton->Press();
    if (press == "cancelReplace") menu->cancelButton->Press();
  }
  tw.Step();
  EXPECT_TRUE(gate.Value());
  EXPECT_EQ(Speech(), "T4");
  tw.RunFor(kDelay);
  EXPECT_TRUE(t.isCompleted());
  const Strings withBuild{kBegun[0], kBegun[1], "Tutorial_Complete Tutorial_TrapRemoved",
                          "Tutorial_Complete Tutorial_TrapReplaced"};
  const Strings withoutBuild{kBegun[0], kBegun[1], "Tutorial_Complete Tutorial_TrapReplaced"};
  EXPECT_EQ(Sent(), c.builds ? withBuild : withoutBuild);
}

INSTANTIATE_TEST_SUITE_P(Menu, ReplaceWayOutTest,
                         ::testing::Values(WayOut{"CancelTheSelection", 1, "cancel", false},
                                           WayOut{"KeepTheOldTrap", 1, "keep", false},
                                           WayOut{"CancelTheReplacement", 1, "cancelReplace", false},
                                           WayOut{"BuildOnAnEmptyPoint", 2, nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the points reacting to the wave end after the tutorial, a flow could finish during the
// narration; the script then skipped its waiting and left the countdown frozen for good.
TEST_F(ReplaceTrapTutorialTest, AFlowFinishedDuringTheNarrationStillOpensTheGate) {
  ReplaceTrapTutorial& t = Start();
  ASSERT_TRUE(tw.RunUntil([&] { return Speech() == "T1"; }, 3.0));
  pointSystem->onEnterPointEvent.Invoke();
  building->onCancelBuild.Invoke();
  ASSERT_TRUE(tw.RunUntil([&] { return Speech() == "T4"; }, 3.0));
  EXPECT_EQ(t.tutorialStep(), 4);
  EXPECT_TRUE(gate.Value());
  Settle();
  EXPECT_FALSE(PanelShown());
  tw.RunFor(kDelay);
  EXPECT_TRUE(t.isCompleted());
}

TEST_F(ReplaceTrapTutorialTest, AClickOnANonSkippableTextDoesNothing) {
  ReplaceTrapTutorial& t = Start();
  ASSERT_TRUE(tw.RunUntil([&] { return Speech() == "T0"; }, 3.0));
  t.NextStep();
  tw.Step();
  EXPECT_EQ(Speech(), "T0");
  EXPECT_EQ(t.tutorialStep(), 0);
}

}  // namespace
}  // namespace Pitfray::Testing
