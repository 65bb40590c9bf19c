/*
 * Checks that freezing presentation stops the presentation clock and an Animator in Presentation
 * update mode, while game time and an Animator left in its default mode go on. The single test
 * steps a TestWorld by whole frames and compares each clock and pose with readings taken after the
 * freeze is requested but before the next step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// Reads the frame's times in Update, as game code does.
class Clocks : public Component {
 public:
  float game = 0, presentation = 0;

 protected:
  void Update() override {
    game += Time::deltaTime();
    presentation += Time::presentationDeltaTime();
  }
};

std::shared_ptr<AnimatorController> Looping() {
  auto c = std::make_shared<AnimatorController>("Looping");
  c->AddState("Loop", 10.0f, true);
  return c;
}

TEST(PresentationFreezeTest, AHitPauseHoldsPresentationForItsRealTimeWhileGameTimeGoesOn) {
  TestWorld tw;
  auto& clocks = tw.Create().AddComponent<Clocks>();
  auto& posed = tw.Create().AddComponent<Animator>(Looping());
  posed.updateMode = Animator::UpdateMode::Presentation;
  auto& logic = tw.Create().AddComponent<Animator>(Looping());
  tw.Step(2);

  tw->FreezePresentation(0.05);  // three 1/60 s frames
  tw->FreezePresentation(0.02);  // a shorter one keeps the longer
  // Both clocks are read between the request and the next step, so every later expectation counts
  // frames from the start of the freeze.
  const float game = clocks.game, presentation = clocks.presentation;
  const float posedAt = posed.GetCurrentAnimatorStateInfo().normalizedTime;
  const float logicAt = logic.GetCurrentAnimatorStateInfo().normalizedTime;
  tw.Step(3);
  EXPECT_FLOAT_EQ(clocks.presentation, presentation);
  EXPECT_NEAR(clocks.game, game + 3.0f / 60, 1e-5f);
  EXPECT_FLOAT_EQ(posed.GetCurrentAnimatorStateInfo().normalizedTime, posedAt);
  // The state lasts 10 s, so three frames of 1/60 s move normalizedTime by 0.05 / 10 = 3/600.
  EXPECT_NEAR(logic.GetCurrentAnimatorStateInfo().normalizedTime, logicAt + 3.0f / 600, 1e-5f);

  // The fourth step is the first one past the 0.05 s hold, so it moves presentation by one
  // ordinary frame, with no catching up on the three held ones.
  tw.Step();
  EXPECT_FALSE(tw->presentationFrozen());
  EXPECT_NEAR(clocks.presentation, presentation + 1.0f / 60, 1e-5f);
  EXPECT_NEAR(posed.GetCurrentAnimatorStateInfo().normalizedTime, posedAt + 1.0f / 600, 1e-5f);

  tw->FreezePresentation(0);  // nothing to hold
  tw.Step();
  EXPECT_NEAR(clocks.presentation, presentation + 2.0f / 60, 1e-5f);
}

}  // namespace
