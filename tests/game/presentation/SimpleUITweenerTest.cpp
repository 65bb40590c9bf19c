/*
 * Runs authored tween clips through a SimpleUITweener and reads the resulting transform. Element
 * puts a TweenAnimation built from JSON and the tweener on one object; the Do calls start clips by
 * name, and the world's 60 frames a second move them on. Expected values come from counting frames
 * against a clip's delay and duration.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "TweenClips.h"
#include "game/presentation/SimpleUITweener.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

class SimpleUITweenerTest : public ::testing::Test {
 protected:
  SimpleUITweener& Element(const char* clips) {
    auto& go = tw.Create("Element");
    go.AddComponent<Engine::TweenAnimation>(Testing::ClipsFrom(clips));
    return go.AddComponent<SimpleUITweener>();
  }
  TestWorld tw;
};

TEST_F(SimpleUITweenerTest, NamedAnimationsRestartFromTheBeginningDelayIncluded) {
  auto& el = Element(R"([
    {"name": "Show", "property": "scale", "from": 0, "to": 1, "duration": 0.1, "delay": 0.05, "ease": "Linear"},
    {"name": "Hide", "property": "scale", "from": 1, "to": 0.5, "duration": 0.1, "ease": "Linear"},
    {"name": "Wiggle", "property": "rotation", "from": 0, "to": 90, "duration": 0.1, "ease": "Linear"}
  ])");
  el.DoShowAnim();
  // The delay takes three frames, which leaves three of the clip's six, so the linear scale stands
  // at 0.5.
  tw.Step(6);
  EXPECT_EQ(el.transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
  el.DoShowAnim();  // again from the start: the delay holds it at 0
  tw.Step(3);
  EXPECT_EQ(el.transform().localScale(), Vector3::zero());
  tw.Step(6);
  EXPECT_EQ(el.transform().localScale(), Vector3::one());

  el.DoHideAnim();
  tw.Step(6);
  EXPECT_EQ(el.transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
  el.DoCustomAnim("Wiggle");
  // An unknown name is ignored and does not disturb the running Wiggle, which reaches 90 after its
  // six frames.
  el.DoCustomAnim("NoSuchAnimation");
  tw.Step(6);
  EXPECT_NEAR(el.transform().localEulerAngles().z, 90, 1e-3);
}

TEST_F(SimpleUITweenerTest, CompleteShowAnimSnapsOnlyTheShowTweensToTheirEnd) {
  auto& el = Element(R"([
    {"name": "Show", "property": "scale", "from": 0, "to": 2, "duration": 1},
    {"name": "Wiggle", "property": "rotation", "from": 0, "to": 90, "duration": 1, "ease": "Linear"}
  ])");
  el.DoShowAnim();
  el.DoCustomAnim("Wiggle");
  tw.Step(6);
  el.CompleteShowAnim();
  EXPECT_EQ(el.transform().localScale(), Vector3(2, 2, 2));
  // Wiggle was not completed along with Show: 6 of its 60 frames give 0.1 * 90 = 9 degrees.
  EXPECT_NEAR(el.transform().localEulerAngles().z, 9, 1e-3);

  // An element without tweens is left alone.
  auto& bare = tw.Create("Bare").AddComponent<SimpleUITweener>();
  bare.CompleteShowAnim();
  EXPECT_EQ(bare.transform().localScale(), Vector3::one());
}

}  // namespace
}  // namespace Pitfray::Testing
