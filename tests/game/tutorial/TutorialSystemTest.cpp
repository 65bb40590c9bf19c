/*
 * Tests the sequencer that starts a list of tutorials one after another and hands clicks to the
 * current one. Two events drive it: a wave end starts the next tutorial, and a click on the text
 * becomes NextStep on the current one. Three recording tutorials on the sequencer's own object
 * note what reaches them, and the effects of an event are checked straight after Raise, with no
 * frame in between.
 */
#include "game/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "game/tutorial/BaseTutorial.h"
#include "platform/vars/GameEvent.h"

namespace Pitfray::Testing {
namespace {

// Notes the frame it was started in and the clicks it got.
class RecordingTutorial : public BaseTutorial {
 public:
  void SetUpTutorial() override { startedAt.push_back(world().clock().frameCount); }
  void NextStep() override { ++clicks; }
  std::vector<int64_t> startedAt;
  int clicks = 0;
};

class TutorialSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw->BeginConstruction();
    auto& go = tw.Create("Tutorials");
    system = &go.AddComponent<TutorialSystem>();
    system->clickOnTutorialTextEvent = &clicked;
    system->waveEndEvent = &waveEnd;
    for (int i = 0; i < 3; ++i) {
      tutorials.push_back(&go.AddComponent<RecordingTutorial>());
      system->tutorialList.push_back(tutorials.back());
    }
    // The events and the list are filled in before construction ends, so the sequencer is fully
    // wired by its first frame.
    tw->EndConstruction();
  }
  int Started() const {
    int n = 0;
    for (auto* t : tutorials) n += static_cast<int>(t->startedAt.size());
    return n;
  }

  Engine::GameEvent clicked, waveEnd;
  TestWorld tw;
  TutorialSystem* system = nullptr;
  std::vector<RecordingTutorial*> tutorials;
};

TEST_F(TutorialSystemTest, TheFirstTutorialStartsAFrameAfterTheSequencersFirstFrame) {
  EXPECT_EQ(Started(), 0) << "not when the level is created";
  tw.Step();
  EXPECT_EQ(Started(), 0);
  tw.Step();
  // Equal to a list of one element, so this checks both the frame, 2, and that the tutorial was
  // started once.
  ASSERT_EQ(tutorials[0]->startedAt, std::vector<int64_t>{2});
  EXPECT_EQ(system->currentTutorial(), tutorials[0]);
}

TEST_F(TutorialSystemTest, EveryWaveEndStartsTheNextAndOnePastTheLastChangesNothing) {
  tw.Step(2);
  waveEnd.Raise();
  waveEnd.Raise();
  EXPECT_EQ(Started(), 3);
  EXPECT_EQ(system->currentTutorial(), tutorials[2]);
  waveEnd.Raise();
  EXPECT_EQ(Started(), 3);
  EXPECT_EQ(system->currentTutorial(), tutorials[2]) << "the last stays current";
  // The index rests at 3, the size of the list, so it cannot be used to look up the current
  // tutorial, which is element 2.
  EXPECT_EQ(system->curTutorialIndex(), 3);
}

// Such a click used to reach a tutorial that was not there yet.
TEST_F(TutorialSystemTest, AClickBeforeTheFirstTutorialIsIgnoredAndLaterOnesGoToTheCurrentOne) {
  tw.Step();
  clicked.Raise();
  tw.Step();
  // The early click is dropped and not kept for the tutorial that starts a frame later.
  EXPECT_EQ(tutorials[0]->clicks, 0);
  clicked.Raise();
  EXPECT_EQ(tutorials[0]->clicks, 1);
  waveEnd.Raise();
  clicked.Raise();
  EXPECT_EQ(tutorials[0]->clicks, 1);
  EXPECT_EQ(tutorials[1]->clicks, 1);
}

TEST_F(TutorialSystemTest, ADisabledSequencerHearsNeitherClicksNorWaveEnds) {
  tw.Step(2);
  system->SetEnabled(false);
  clicked.Raise();
  waveEnd.Raise();
  EXPECT_EQ(tutorials[0]->clicks, 0);
  EXPECT_EQ(Started(), 1);
}

}  // namespace
}  // namespace Pitfray::Testing
