/*
 * Checks clips written as JSON from reading to playback. Clips are parsed into TweenClip values,
 * with bad input raising a ContentError that names the field, and a TweenAnimation component turns
 * them into tweens on its element. The tests then start tweens by id, by element or through the
 * component, advance the world in steps and read back the animated value. Timing follows from the
 * step length: three steps cover 0.05 s, half of a 0.1 s clip.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/content/ContentDocument.h"
#include "platform/engine/Debug.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// The parsed document is a temporary that ends with this statement, so the returned clips must own
// their data. The name clips.json is what error messages show as the source.
std::vector<TweenClip> Clips(const char* text) {
  return TweenClip::ReadList(ContentDocument::Parse(text, "clips.json").root());
}

TEST(TweenClipTest, ReadsEveryField) {
  auto clips = Clips(R"([
    {"name": "Show", "property": "scale", "from": 0, "to": [1, 2, 1], "duration": 0.25, "delay": 0.1,
     "ease": "out-back", "loops": 3, "loopType": "Yoyo", "autoPlay": true},
    {"name": "Bump", "property": "alpha", "to": 0.5}
  ])");
  ASSERT_EQ(clips.size(), 2u);
  const TweenClip& show = clips[0];
  EXPECT_EQ(show.name, "Show");
  EXPECT_EQ(show.property, "scale");
  ASSERT_TRUE(show.from.has_value());
  // A single number stays a value of size 1; it is not widened to three axes while reading.
  EXPECT_EQ(show.from->size, 1);
  EXPECT_EQ(show.to.size, 3);
  EXPECT_FLOAT_EQ(show.to[1], 2);
  EXPECT_FLOAT_EQ(show.duration, 0.25f);
  EXPECT_FLOAT_EQ(show.delay, 0.1f);
  EXPECT_EQ(show.ease, Ease::OutBack);
  EXPECT_EQ(show.loops, 3);
  EXPECT_EQ(show.loopType, LoopType::Yoyo);
  EXPECT_TRUE(show.autoPlay);
  const TweenClip& bump = clips[1];  // the defaults
  EXPECT_FALSE(bump.from.has_value());
  EXPECT_FLOAT_EQ(bump.duration, 0.3f);
  EXPECT_FLOAT_EQ(bump.delay, 0);
  EXPECT_EQ(bump.ease, Ease::OutQuad);
  EXPECT_EQ(bump.loops, 1);
  EXPECT_FALSE(bump.autoPlay);
}

// A row breaks one thing in an otherwise valid clip, and the message must contain the given
// fragment, so an error about some other field does not pass unless it mentions that fragment as
// well.
TEST(TweenClipTest, RejectsBadContentNamingTheField) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"property": "scale", "to": 1})", "name"},
      {R"({"name": "Show", "to": 1})", "property"},
      {R"({"name": "Show", "property": "scale"})", "to"},
      {R"({"name": "Show", "property": "scale", "to": [1, 2, 3, 4, 5]})", "array of 2 to 4"},
      {R"({"name": "Show", "property": "scale", "to": "big"})", "number"},
      {R"({"name": "Show", "property": "scale", "to": 1, "duration": -1})", "duration"},
      {R"({"name": "Show", "property": "scale", "to": 1, "delay": -0.5})", "delay"},
      {R"({"name": "Show", "property": "scale", "to": 1, "ease": "Wobbly"})", "Wobbly"},
      {R"({"name": "Show", "property": "scale", "to": 1, "loops": 0})", "loops"},
      {R"({"name": "Show", "property": "scale", "to": 1, "loopType": "PingPong"})", "loopType"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      TweenClip::Read(ContentDocument::Parse(c.text, "clips.json").root());
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
  try {
    Clips(R"([{"name": "Show", "property": "scale", "to": 1},
              {"name": "Hide", "property": "scale", "to": [1, "x"]}])");
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    // The path counts from zero, so [1].to points at the second clip, and the whole message is
    // compared to fix its layout.
    EXPECT_STREQ(e.what(), "clips.json: [1].to: a tween value is a number or an array of 2 to 4 numbers");
  }
}

// The test framework builds a new fixture object for each test, so elements made in one test's
// world are not shared with the next.
class TweenAnimationTest : public ::testing::Test {
 protected:
  TestWorld tw;
};

TEST_F(TweenAnimationTest, RestartsAnAuthoredClipAgainAndAgain) {
  auto& element = tw.Create("Counter");
  element.AddComponent<TweenAnimation>(Clips(R"([
    {"name": "Show", "property": "scale", "from": 0, "to": 1, "duration": 0.1, "delay": 0.05, "ease": "Linear"},
    {"name": "Hide", "property": "scale", "from": 1, "to": 0, "duration": 0.1}
  ])"));
  tw.Step(30);
  EXPECT_EQ(element.transform().localScale(), Vector3::one());  // nothing plays until asked

  // The second round shows that a finished tween is kept and can start over: the scale is back at
  // 1 from the first round and must return to 0 before growing again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Restart returns how many tweens matched; Hide sits on the same element but has another id.
    EXPECT_EQ(Tweens::Restart(element, "Show"), 1);
    tw.Step(3);  // the delay
    EXPECT_EQ(element.transform().localScale(), Vector3::zero());
    tw.Step(3);
    EXPECT_EQ(element.transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
    tw.Step(3);
    EXPECT_EQ(element.transform().localScale(), Vector3::one());
  }
  std::vector<Tween> list;
  Tweens::TweensOf(element, list);
  // Two entries after two rounds mean that restarting reuses the tweens instead of adding more.
  // They are listed in the order of the clips.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id(), "Show");
  EXPECT_EQ(list[1].id(), "Hide");
}

// Position values are added to the place where the element rests. From (10, 20, 0), Rush runs from
// y = 15 to y = 25, so halfway it is at 20, the rest position itself, and it ends at 25.
TEST_F(TweenAnimationTest, PositionIsAnOffsetFromRestAndMissingFromMeansCurrent) {
  auto& element = tw.Create("Banner");
  element.transform().SetLocalPosition({10, 20, 0});
  element.transform().SetLocalScale({2, 2, 2});
  auto& anim = element.AddComponent<TweenAnimation>(Clips(R"([
    {"name": "Rush", "property": "position", "from": [0, -5], "to": [0, 5], "duration": 0.1, "ease": "Linear",
     "autoPlay": true},
    {"name": "Grow", "property": "scale", "to": 4, "duration": 0.1, "ease": "Linear"},
    {"name": "Spin", "property": "rotation", "from": 0, "to": 90, "duration": 0.1, "ease": "Linear"}
  ])"));
  tw.Step(3);
  EXPECT_EQ(element.transform().localPosition(), Vector3(10, 20, 0));
  tw.Step(3);
  EXPECT_EQ(element.transform().localPosition(), Vector3(10, 25, 0));

  anim.GetTween("Grow").Restart();
  tw.Step(3);
  // Scale is absolute, unlike position. Without a from value, Grow starts at the current 2 and is
  // at 3 halfway to 4, with the single number applied to all three axes.
  EXPECT_EQ(element.transform().localScale(), Vector3(3, 3, 3));
  Tweens::Restart(element, "Spin");
  tw.Step(6);
  EXPECT_NEAR(element.transform().localEulerAngles().z, 90, 1e-3);
  // An unknown clip name yields an inactive tween, so callers can test it without catching
  // anything.
  EXPECT_FALSE(anim.GetTween("Missing").IsActive());
}

TEST_F(TweenAnimationTest, UnknownPropertyIsReportedAndTheOtherClipsWork) {
  // The capture has to exist before the component is added, since the report is written at that
  // point. It still records messages while the log is quiet.
  Debug::Capture capture;
  Debug::SetQuiet(true);
  auto& element = tw.Create("Odd");
  element.AddComponent<TweenAnimation>(Clips(R"([
    {"name": "Glow", "property": "glow", "to": 1},
    {"name": "Show", "property": "scale", "from": 0, "to": 1, "duration": 0.1}
  ])"));
  // Quiet mode is switched off before the assertions because a failing ASSERT_EQ leaves the test
  // at once and would otherwise skip this call.
  Debug::SetQuiet(false);
  ASSERT_EQ(capture.written().size(), 1u);
  EXPECT_EQ(capture.written()[0], "Tween: Tween property 'glow' of clip 'Glow' on 'Odd' is not known");
  EXPECT_EQ(Tweens::Restart(element, "Glow"), 0);
  EXPECT_EQ(Tweens::Restart(element, "Show"), 1);
}

TEST_F(TweenAnimationTest, RegisteredPropertiesAreAnimatedToo) {
  // Static storage lets the lambdas use the variable without a capture, and keeps it valid for as
  // long as the registered property may refer to it.
  static float alpha = 1;
  TweenProperties::Register("testAlpha", {[](GameObject&) { return TweenValue(alpha); },
                                          [](GameObject&, const TweenValue& v) { alpha = v[0]; }});
  auto& element = tw.Create("Image");
  element.AddComponent<TweenAnimation>(Clips(R"([{"name": "Hide", "property": "testAlpha", "to": 0,
                                                 "duration": 0.1, "ease": "Linear"}])"));
  alpha = 0.8f;  // read when the clip starts
  Tweens::Restart("Hide");
  tw.Step(3);
  // Halfway from 0.8 to 0 is 0.4. Had the start value been read when the component was added,
  // while alpha was 1, the result would be 0.5.
  EXPECT_NEAR(alpha, 0.4f, 1e-5);
}

TEST_F(TweenAnimationTest, TheClipsDieWithTheirElement) {
  auto& element = tw.Create("Gone");
  element.AddComponent<TweenAnimation>(Clips(R"([{"name": "Show", "property": "scale", "to": 0}])"));
  Destroy(element);
  // The tweens must stop matching as soon as the element is destroyed, before another step runs.
  EXPECT_EQ(Tweens::Restart("Show"), 0);
  tw.Step();
  // After one step the manager must have let go of them too; this count is not limited to the one
  // element.
  EXPECT_EQ(Tweens::manager().ActiveCount(), 0);
}

}  // namespace
