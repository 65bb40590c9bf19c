/*
 * Drives the tween engine through a test world stepped by hand and checks the values, setter calls
 * and completions that come out. A tween gets a setter and a completion callback from a local
 * probe, the world is stepped a counted number of frames, and the probe is read afterwards. 18
 * frames make 0.3 s, so a frame is 1/60 s and 0.1 s is 6 frames; the step counts below rest on
 * that. Tweens are found again through their handle, their id or their target, which are the three
 * ways the tests restart, complete, rewind or list them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestWorld.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// A value the tweens drive, with a count of setter calls and completions.
struct Probe {
  // Starts outside the 0 to 1 range used by most tweens here, so a value that was never set
  // differs from one set to the start.
  float value = -1;
  int sets = 0;
  int completions = 0;
  // The returned function holds a pointer to this probe, so the probe must stay in place and alive
  // as long as its tween can still run.
  std::function<void(float)> Setter() {
    return [this](float v) {
      value = v;
      ++sets;
    };
  }
  std::function<void()> Done() {
    return [this] { ++completions; };
  }
};

class TweenTest : public ::testing::Test {
 protected:
  // A fixture member, so the world outlives the probes local to a test body.
  TestWorld tw;
  // A linear tween from 0 to 1, authored style: survives its completion.
  Tween Authored(Probe& p, const Object& target, std::string id, float duration, float delay = 0) {
    // With auto-kill off, the finished tween stays registered under its id and target, which is
    // what lets the restart and rewind tests find it after it has run out.
    return Tweens::FromTo(0, 1, duration, p.Setter())
        .SetEase(Ease::Linear)
        .SetId(std::move(id))
        .SetTarget(target)
        .SetDelay(delay)
        .SetAutoKill(false)
        .OnComplete(p.Done());
  }
};

TEST_F(TweenTest, RunsInScaledFramesFromTheFrameAfterItStarts) {
  Probe p;
  Tween t = Tweens::FromTo(2, 5, 0.3f, p.Setter()).SetEase(Ease::Linear).OnComplete(p.Done());
  EXPECT_TRUE(t.IsPlaying());
  tw.Step();  // made before this frame: advances one frame
  // One frame is 1/18 of the 0.3 s, so the value has moved 1/18 of the range of 3, to about 2.167.
  EXPECT_NEAR(p.value, 2 + 3.0f / 18, 1e-5);
  // 17 frames in all, one short of the end: the value is near 4.83 and the completion must not
  // have fired yet.
  tw.Step(16);
  EXPECT_EQ(p.completions, 0);
  EXPECT_LT(p.value, 5);
  tw.Step();  // frame 18: exactly 0.3 s
  EXPECT_FLOAT_EQ(p.value, 5);
  EXPECT_EQ(p.completions, 1);
  EXPECT_FALSE(t.IsActive());  // killed on completion by default
  tw.Step(5);
  // One setter call per frame for 18 frames; the five extra frames add none because the tween is
  // dead.
  EXPECT_EQ(p.sets, 18);
  EXPECT_EQ(p.completions, 1);
}

TEST_F(TweenTest, EasesTheValueAndHonoursTimeScale) {
  Probe p;
  Tweens::FromTo(0, 1, 0.5f, p.Setter()).SetEase(Ease::OutQuad);
  Time::SetTimeScale(0.5f);
  tw.Step(30);  // 0.25 s of game time: half way
  // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear tween would give 0.5.
  EXPECT_NEAR(p.value, 0.75f, 1e-5);
  // The scale is static state of Time rather than part of the probe or the tween, so it is put
  // back before the test ends.
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, DelayHoldsTheValueUntouchedAndCarriesOver) {
  Probe p;
  auto& go = tw.Create();
  Tween t = Authored(p, go, "Show", 0.1f, 0.1f);
  tw.Step(6);  // the delay has just run out: the tween starts at its start value
  // The setter is silent for the whole delay of 6 frames and is called first in the frame where
  // the delay runs out, with the start value.
  EXPECT_EQ(p.sets, 1);
  EXPECT_FLOAT_EQ(p.value, 0);
  // No frame is lost between delay and run: 5 frames later the tween stands at 5/6, and the sixth
  // ends it.
  tw.Step(5);
  EXPECT_NEAR(p.value, 5.0f / 6, 1e-5);
  tw.Step();
  EXPECT_FLOAT_EQ(p.value, 1);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // authored tweens survive
}

TEST_F(TweenTest, RestartByTargetAndIdRewindsAndRunsTheDelayAgain) {
  auto& a = tw.Create("A");
  auto& b = tw.Create("B");
  Probe showA, hideA, showB;
  Authored(showA, a, "Show", 0.1f, 0.05f);
  Authored(hideA, a, "Hide", 0.1f);
  Authored(showB, b, "Show", 0.1f, 0.05f);
  // The longest of the three needs 0.15 s, or 9 frames, so after 20 frames all have completed
  // once.
  tw.Step(20);
  ASSERT_EQ(showA.completions, 1);

  // The result is the number of tweens matched. Target and id must both fit: a also owns Hide, and
  // b also has a Show, and neither may move.
  EXPECT_EQ(Tweens::Restart(a, "Show"), 1);
  EXPECT_FLOAT_EQ(showA.value, 0);  // rewound at once
  // Counts are taken after the restart, so a later setter call on either bystander would show up.
  int hideSets = hideA.sets, showBSets = showB.sets;
  tw.Step(3);  // inside the 0.05 s delay again
  EXPECT_FLOAT_EQ(showA.value, 0);
  tw.Step(3);
  // 12 frames since the restart, more than the 9 that delay and run take together, so the second
  // completion is in.
  tw.Step(6);
  EXPECT_FLOAT_EQ(showA.value, 1);
  EXPECT_EQ(showA.completions, 2);
  EXPECT_EQ(hideA.sets, hideSets);
  EXPECT_EQ(showB.sets, showBSets);

  // A pair without a matching tween yields 0: the id Hide exists, but on a and not on b.
  EXPECT_EQ(Tweens::Restart(a, "Missing"), 0);
  EXPECT_EQ(Tweens::Restart(b, "Hide"), 0);
  EXPECT_EQ(Tweens::Restart(a, ""), 0);
}

TEST_F(TweenTest, RestartWithoutDelaySkipsIt) {
  auto& a = tw.Create();
  Probe p;
  Authored(p, a, "Show", 0.1f, 0.5f);
  // Delay and run take 36 frames, so the tween has finished before it is restarted.
  tw.Step(40);
  Tweens::Restart(a, "Show", /*includeDelay=*/false);
  // Without the delay, 3 of the 6 frames have run and the value is at one half; with it, the value
  // would still be 0.
  tw.Step(3);
  EXPECT_NEAR(p.value, 0.5f, 1e-5);
}

TEST_F(TweenTest, RestartByIdAloneReachesEveryTarget) {
  auto& a = tw.Create("A");
  auto& b = tw.Create("B");
  Probe rushA, rushB, other;
  Authored(rushA, a, "Rush", 0.1f);
  Authored(rushB, b, "Rush", 0.1f);
  Authored(other, b, "Bump", 0.1f);
  tw.Step(10);
  // Without a target, the id alone selects, so the tweens on both objects count. The one with
  // another id keeps its end value of 1.
  EXPECT_EQ(Tweens::Restart("Rush"), 2);
  EXPECT_FLOAT_EQ(rushA.value, 0);
  EXPECT_FLOAT_EQ(rushB.value, 0);
  EXPECT_FLOAT_EQ(other.value, 1);
  tw.Step(6);
  EXPECT_EQ(rushA.completions, 2);
  EXPECT_EQ(rushB.completions, 2);
  EXPECT_EQ(other.completions, 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndWithOrWithoutCallbacks) {
  auto& a = tw.Create();
  Probe quiet, loud;
  Authored(quiet, a, "Quiet", 1.0f, 0.5f);
  Authored(loud, a, "Loud", 1.0f, 0.5f);
  // Two frames in, both tweens are still inside their 0.5 s delay, so completing them also has to
  // skip the rest of the delay.
  tw.Step(2);
  EXPECT_EQ(Tweens::Complete("Quiet"), 1);
  EXPECT_EQ(Tweens::Complete("Loud", /*withCallbacks=*/true), 1);
  EXPECT_FLOAT_EQ(quiet.value, 1);
  EXPECT_FLOAT_EQ(loud.value, 1);
  EXPECT_EQ(quiet.completions, 0);
  EXPECT_EQ(loud.completions, 1);
  // 100 frames exceed the 90 that delay and run would have taken. The single setter call counted
  // next is the jump to the end itself.
  tw.Step(100);
  EXPECT_EQ(quiet.sets, 1);  // complete tweens stay where they are

  // An auto-killed tween completed from outside goes away as if it had run out.
  Probe fade;
  Tween t = Tweens::FromTo(0, 1, 1, fade.Setter()).SetId("Fade");
  Tweens::Complete("Fade");
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteHasNoEffectOnEndlessLoops) {
  auto& a = tw.Create();
  Probe p;
  // Minus one loops means no end, so there is no final value that Complete could jump to; the
  // value and the playing state must both stay as they were.
  Tween t = Authored(p, a, "Pulse", 0.1f).SetLoops(-1, LoopType::Yoyo);
  tw.Step(3);
  float before = p.value;
  Tweens::Complete("Pulse");
  EXPECT_FLOAT_EQ(p.value, before);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, RewindGoesBackToTheStartAndPauses) {
  auto& a = tw.Create();
  Probe rush, idle;
  Authored(rush, a, "Rush", 0.2f, 0.1f);
  Authored(idle, a, "Never", 0.2f, 0.1f).Pause();
  // 6 frames of delay and 3 of the 12 running frames, so the value has left 0 before the jump.
  tw.Step(9);
  ASSERT_GT(rush.value, 0);
  // The timer hides mid-rush: complete quietly, then rewind, delay included.
  Tweens::Complete("Rush");
  // A tween that is already complete still counts as matched, because auto-kill is off.
  EXPECT_EQ(Tweens::Rewind("Rush"), 1);
  EXPECT_FLOAT_EQ(rush.value, 0);
  int sets = rush.sets;
  // 30 frames are more than the 18 of delay and run, so a tween that had kept playing would have
  // called the setter again.
  tw.Step(30);
  EXPECT_EQ(rush.sets, sets);
  EXPECT_EQ(rush.completions, 0);

  // A tween that never started is left untouched by a rewind.
  Tweens::Rewind(a, "Never");
  EXPECT_EQ(idle.sets, 0);

  // Played again after the rewind, the delay runs in full once more.
  Tweens::Restart("Rush");
  tw.Step(6);
  EXPECT_FLOAT_EQ(rush.value, 0);
  // The first 6 frames used up the delay of 0.1 s; these 12 cover the 0.2 s run.
  tw.Step(12);
  EXPECT_FLOAT_EQ(rush.value, 1);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    float afterFirstLoopAndAQuarter;
    float atEnd;
  };
  const Case cases[] = {
      {LoopType::Restart, 0.25f, 1.0f},
      {LoopType::Yoyo, 0.75f, 0.0f},
      {LoopType::Incremental, 1.25f, 2.0f},
  };
  // Each pass plays its tween to the end, where the default auto-kill drops it, so no tween still
  // points at the probe when the probe goes out of scope.
  for (const Case& c : cases) {
    Probe p;
    Tweens::FromTo(0, 1, 0.2f, p.Setter()).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete(p.Done());
    // One loop takes 12 frames, so 15 are a loop and a quarter. Yoyo is then on its way back at 1
    // - 0.25, and Incremental has gone on from 1 to 1.25.
    tw.Step(15);  // 0.25 s
    EXPECT_NEAR(p.value, c.afterFirstLoopAndAQuarter, 1e-5);
    // 24 frames finish both loops. The completion fires once for the whole tween, not once per
    // loop.
    tw.Step(9);
    EXPECT_NEAR(p.value, c.atEnd, 1e-5);
    EXPECT_EQ(p.completions, 1);
  }
}

TEST_F(TweenTest, GetterIsReadWhenTheTweenStarts) {
  float alpha = 0.2f;
  auto& img = tw.Create("Image");
  Tween t = Tweens::Fade(
                img, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.1f)
                .SetEase(Ease::Linear)
                .SetDelay(0.1f);
  // The handle reports the address of the object the fade was made for, which is what later
  // lookups by target compare.
  EXPECT_EQ(t.target(), static_cast<const void*>(&img));
  tw.Step(3);
  alpha = 0.6f;  // changed during the delay: the fade starts from here
  tw.Step(6);
  // 9 frames are 6 of delay and 3 of 6 running: halfway from 0.6 to 1 is 0.8. A start value read
  // when the tween was made, 0.2, would give 0.6 instead.
  EXPECT_NEAR(alpha, 0.8f, 1e-5);
}

TEST_F(TweenTest, TweensOfATargetListPlayingAndPausedWithTheirIds) {
  auto& a = tw.Create();
  auto& b = tw.Create();
  // One probe serves four tweens, since this test looks only at the handles and not at the values.
  Probe p;
  Authored(p, a, "Show", 1);
  Authored(p, a, "Hide", 1).Pause();
  Authored(p, b, "Show", 1);
  Tweens::FromTo(0, 1, 1, p.Setter()).SetId("Loose");
  std::vector<Tween> list;
  Tweens::TweensOf(a, list);
  // Left out are the tween on b, though it shares an id, and the one without a target. The two on
  // a come in the order they were made.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id(), "Show");
  EXPECT_TRUE(list[0].IsPlaying());
  EXPECT_EQ(list[1].id(), "Hide");
  EXPECT_FALSE(list[1].IsPlaying());
  // Completing one of them from the list (a show forced to its end).
  list[0].Complete();
  EXPECT_TRUE(list[0].IsComplete());
  EXPECT_FALSE(list[1].IsComplete());
}

TEST_F(TweenTest, DiesWithItsTargetWithoutFurtherCalls) {
  Probe onObject, onChild, onComponent, onKey;
  auto& parent = tw.Create("Parent");
  auto& child = tw.Create("Child");
  child.transform().SetParent(&parent.transform());
  struct Marker : Component {};
  auto& holder = tw.Create("Holder");
  auto& marker = holder.AddComponent<Marker>();
  // A target that is not an engine object needs its own sign of life: the tween is given a key
  // address together with this shared flag and ends once the flag is cleared.
  auto life = std::make_shared<detail::Liveness>();
  int key = 0;

  Tween t1 = Authored(onObject, parent, "Show", 1);
  Tween t2 = Authored(onChild, child, "Show", 1);
  Tween t3 = Authored(onComponent, marker, "Show", 1);
  // The second SetTarget replaces the object passed to Authored, so this tween depends on the flag
  // alone.
  Tween t4 = Authored(onKey, tw.Create(), "Show", 1).SetTarget(&key, life);
  tw.Step(2);

  Destroy(parent);  // the child goes with it
  Destroy(marker);  // a component alone
  life->alive = false;
  // No frame has been stepped since the targets went, so the handles must report the death at
  // once.
  EXPECT_FALSE(t1.IsActive());
  EXPECT_FALSE(t2.IsActive());
  EXPECT_FALSE(t3.IsActive());
  EXPECT_FALSE(t4.IsActive());
  EXPECT_EQ(Tweens::Restart(parent, "Show"), 0);
  EXPECT_EQ(Tweens::Complete("Show", true), 0);
  // Sums are enough here: counts only grow, so an unchanged total means that none of the four was
  // called again.
  int sets = onObject.sets + onChild.sets + onComponent.sets + onKey.sets;
  tw.Step(100);
  EXPECT_EQ(onObject.sets + onChild.sets + onComponent.sets + onKey.sets, sets);
  EXPECT_EQ(onObject.completions + onChild.completions + onComponent.completions + onKey.completions, 0);
  EXPECT_EQ(Tweens::manager().ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenMadeForADestroyedTargetIsDeadAtOnce) {
  auto& go = tw.Create();
  Destroy(go);
  Probe p;
  Tween t = Tweens::FromTo(0, 1, 1, p.Setter()).SetTarget(go);
  EXPECT_FALSE(t.IsActive());
  tw.Step(2);
  EXPECT_EQ(p.sets, 0);
}

// A fade in whose completion starts the fade out and destroys the overlay at the end.
class Overlay : public Component {
 public:
  float alpha = -1;
  // Minus one marks a callback that has not run yet.
  int64_t coveredFrame = -1;
  int64_t goneFrame = -1;
  void FadeIn() {
    // Fade reads its start through the getter, so alpha has to be 0 before the tween starts.
    alpha = 0;
    Tweens::Fade(
        *this, [this] { return alpha; }, [this](float a) { alpha = a; }, 1, 0.3f)
        .OnComplete([this] {
          coveredFrame = Time::frameCount();
          Tweens::Fade(
              *this, [this] { return alpha; }, [this](float a) { alpha = a; }, 0, 0.3f)
              .OnComplete([this] {
                goneFrame = Time::frameCount();
                Destroy(gameObject());
              });
        });
  }
};

TEST_F(TweenTest, CallbacksMayChainTweensAndDestroyTheirTarget) {
  // A Ref turns false when its object is destroyed, so the test can ask about the overlay after
  // its end without touching it.
  Ref<Overlay> overlay = tw.Create("Fade").AddComponent<Overlay>();
  tw.Step();
  overlay->FadeIn();  // frame 1
  // The fade takes 18 frames from frame 1, so its completion falls in frame 19.
  tw.Step(18);
  EXPECT_EQ(overlay->coveredFrame, 19);
  EXPECT_FLOAT_EQ(overlay->alpha, 1);
  // The fade out was made inside the first completion and starts counting in the next frame, so 18
  // more frames finish it and destroy the overlay.
  tw.Step(18);
  EXPECT_FALSE(overlay);
  tw.Step();
  EXPECT_EQ(Tweens::manager().ActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTweenAndReuseTheSlot) {
  Probe p, next;
  // Declared before the tween is made, because the callback captures the handle by reference and
  // kills through it.
  Tween self;
  self = Tweens::FromTo(0, 1, 0.1f, p.Setter()).SetAutoKill(false).OnComplete([&] {
    self.Kill();
    Tweens::FromTo(0, 1, 0.1f, next.Setter()).OnComplete(next.Done());
  });
  tw.Step(6);
  EXPECT_FALSE(self.IsActive());
  // The second tween was made during the sixth frame, so its own 6 frames end here.
  tw.Step(6);
  EXPECT_EQ(next.completions, 1);
}

TEST_F(TweenTest, AThrowingSetterIsLoggedAndTheFrameGoesOn) {
  Debug::Capture capture;
  Debug::SetQuiet(true);
  Probe p;
  Tweens::FromTo(0, 1, 0.1f, [](float) { throw std::runtime_error("setter broke"); });
  Tweens::FromTo(0, 1, 0.1f, p.Setter());
  tw.Step();
  // Turned back on before the ASSERT below, which leaves the function when it fails and would
  // otherwise keep logging quiet for the tests that follow.
  Debug::SetQuiet(false);
  ASSERT_EQ(capture.written().size(), 1u);
  EXPECT_EQ(capture.written()[0], "Tween: setter broke");
  // The failing tween was made first, yet the other one still got its call in the same frame.
  EXPECT_EQ(p.sets, 1);
}

}  // namespace
