/*
 * Pins down how coroutines run by a world start, wait and end. A Waiter component records the
 * frame and time of its steps, and the tests advance a TestWorld frame by frame and compare the
 * step count. StartRoutine runs the body at once up to its first co_await; later steps come from
 * the world's frames. Stopping a routine, or deactivating or destroying its object, ends it for
 * good, which routineCount shows as zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestWorld.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

class Waiter : public Component {
 public:
  std::vector<int64_t> frames;  // frame of every step
  std::vector<float> times;
  int steps = 0;

  Routine WaitOnce(float seconds) {
    Mark();
    co_await WaitForSeconds(seconds);
    Mark();
  }
  Routine Forever() {
    for (;;) {
      Mark();
      co_await NextFrame();
    }
  }
  // SetActive returns into the running body, which goes on to its next co_await, suspends there
  // and is not resumed.
  Routine DeactivateSelf() {
    Mark();
    co_await NextFrame();
    gameObject().SetActive(false);
    co_await NextFrame();
    Mark();  // never reached
  }
  // Takes the handle by pointer because it exists only once StartRoutine has returned. The first
  // step runs inside that call, so *self may be read only after the first co_await.
  Routine StopSelf(RoutineHandle* self) {
    Mark();
    co_await NextFrame();
    StopRoutine(*self);
    co_await NextFrame();
    Mark();  // never reached
  }
  // The condition reads the flag through the pointer, so a test can change it during the wait and
  // must keep it alive that long.
  Routine Until(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    Mark();
  }
  // Appends to both lists together, so index n - 1 in frames and times belongs to step n.
  void Mark() {
    ++steps;
    frames.push_back(Time::frameCount());
    times.push_back(Time::time());
  }
};

TEST(RoutineTest, FirstStepRunsInsideStartRoutine) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  w.StartRoutine(w.Forever());
  EXPECT_EQ(w.steps, 1);
  tw.Step();
  EXPECT_EQ(w.steps, 2);
}

TEST(RoutineTest, OneSecondWaitResumesInTheFirstFrameASecondLaterNeverEarlier) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  // Moves the clock off its start, so the wait has to count from the moment it began and not from
  // time zero.
  tw.Step(3);
  w.StartRoutine(w.WaitOnce(1.0f));
  float started = w.times[0];
  // A frame is a sixtieth of a second: 59 frames fall just short, and the 60th completes the
  // second.
  for (int i = 0; i < 59; ++i) {
    tw.Step();
    ASSERT_EQ(w.steps, 1) << "resumed early at frame " << tw.frame();
  }
  tw.Step();
  ASSERT_EQ(w.steps, 2);
  EXPECT_FLOAT_EQ(w.times[1] - started, 1.0f);
  EXPECT_EQ(w.frames[1] - w.frames[0], 60);
}

TEST(RoutineTest, ZeroWaitIsOneFrame) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  w.StartRoutine(w.WaitOnce(0.0f));
  EXPECT_EQ(w.steps, 1);
  tw.Step();
  EXPECT_EQ(w.steps, 2);
  EXPECT_EQ(w.frames[1], w.frames[0] + 1);
}

TEST(RoutineTest, SecondsBeyondAnyGameSaturateInsteadOfOverflowing) {
  struct Case {
    double seconds;
    int64_t units;
  };
  // 1.5 seconds give 450000, so a second is 300000 units. Huge and infinite values stop at the cap
  // of their sign, and NaN counts as no time at all.
  for (const Case& c : {Case{1.5, 450000}, Case{-2.0, -600000}, Case{1e308, Clock::kMaxSpanUnits},
                        Case{-1e308, -Clock::kMaxSpanUnits}, Case{INFINITY, Clock::kMaxSpanUnits},
                        Case{NAN, 0}, Case{1e12, 300000000000000000LL}})
    EXPECT_EQ(Clock::FromSeconds(c.seconds), c.units) << c.seconds;

  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  w.StartRoutine(w.WaitOnce(3.0e38f));  // a designer's huge delay waits, without overflowing the clock
  tw.Step(3);
  EXPECT_EQ(w.steps, 1);
}

TEST(RoutineTest, WaitsUseScaledTime) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  Time::SetTimeScale(0.5f);
  w.StartRoutine(w.WaitOnce(1.0f));
  // At half speed one second of running adds only 0.5 to the scaled time, so the wait needs two.
  tw.RunFor(1.0);
  EXPECT_EQ(w.steps, 1);
  tw.RunFor(1.0);
  EXPECT_EQ(w.steps, 2);
}

TEST(RoutineTest, DeactivationStopsRoutinesAndReactivationDoesNotResume) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  w.StartRoutine(w.Forever());
  tw.Step(2);
  // One step inside StartRoutine and one for each of the two frames.
  EXPECT_EQ(w.steps, 3);
  w.gameObject().SetActive(false);
  tw.Step(2);
  w.gameObject().SetActive(true);
  tw.Step(2);
  EXPECT_EQ(w.steps, 3);
  EXPECT_EQ(tw->routineCount(), 0u);
}

TEST(RoutineTest, RoutineMayDeactivateItsOwnObject) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  w.StartRoutine(w.DeactivateSelf());
  tw.Step(4);
  EXPECT_EQ(w.steps, 1);
  EXPECT_FALSE(w.gameObject().activeSelf());
  EXPECT_EQ(tw->routineCount(), 0u);
}

TEST(RoutineTest, RoutineMayStopItself) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  RoutineHandle h;
  h = w.StartRoutine(w.StopSelf(&h));
  tw.Step(3);
  EXPECT_EQ(w.steps, 1);
  EXPECT_EQ(tw->routineCount(), 0u);
}

TEST(RoutineTest, DestroyedObjectsRoutineNeverResumes) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  Ref<Waiter> ref = &w;
  w.StartRoutine(w.WaitOnce(0.1f));
  Destroy(w.gameObject());
  tw.Step(20);
  EXPECT_FALSE(ref);
  EXPECT_EQ(tw->routineCount(), 0u);
}

TEST(RoutineTest, StaleHandlesStopNothing) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  RoutineHandle first = w.StartRoutine(w.WaitOnce(0.0f));
  tw.Step();  // first finishes, its slot is free
  RoutineHandle second = w.StartRoutine(w.Forever());
  // The old handle now names the slot of a running routine, so StopRoutine has to tell the two
  // apart by more than the slot.
  EXPECT_EQ(first.slot, second.slot) << "the slot is reused";
  RoutineHandle stale = first;
  w.StopRoutine(stale);
  EXPECT_TRUE(w.IsRoutineRunning(second));
  int before = w.steps;
  tw.Step();
  EXPECT_EQ(w.steps, before + 1);
}

TEST(RoutineTest, WaitUntilChecksFromTheNextFrame) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  bool flag = true;
  w.StartRoutine(w.Until(&flag));
  // The flag is already true, yet no step is taken inside StartRoutine.
  EXPECT_EQ(w.steps, 0);
  tw.Step();
  EXPECT_EQ(w.steps, 1);
  flag = false;
  w.StartRoutine(w.Until(&flag));
  tw.Step(5);
  EXPECT_EQ(w.steps, 1);
  flag = true;
  tw.Step();
  EXPECT_EQ(w.steps, 2);
}

TEST(RoutineTest, InactiveObjectCannotStartRoutines) {
  TestWorld tw;
  auto& w = tw.Create().AddComponent<Waiter>();
  w.gameObject().SetActive(false);
  RoutineHandle h = w.StartRoutine(w.Forever());
  EXPECT_FALSE(h.valid());
  // Forever marks a step before it first waits, so zero shows that the body was never entered.
  EXPECT_EQ(w.steps, 0);
}

}  // namespace
