/*
 * Tests animation curves: evaluation between keys, wrapping outside them, the helper constructors,
 * editing of keys and reading from JSON. Expected values come from an independent Hermite formula
 * or from numbers worked out by hand. Keys are written as time, value, in tangent and out tangent,
 * with tangents as slopes in value per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/AnimationCurve.h"
#include "platform/content/ContentDocument.h"

using namespace Engine;

namespace {

// h00 v0 + h10 m0 + h01 v1 + h11 m1 with the tangents scaled by the segment length.
double Hermite(double s, double v0, double m0, double v1, double m1) {
  // s runs from 0 to 1 across the segment. The caller must already have multiplied m0 and m1 by
  // the segment's length in seconds.
  double s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * v1 + (s3 - s2) * m1;
}

TEST(AnimationCurveTest, EvaluatesTheHermiteSplineWithSlopeTangents) {
  // Keys two seconds apart: tangents are value per second, so they count twice over the segment.
  AnimationCurve curve{{0, 0, 0, 1}, {2, 4, 3, -1}, {3, 1, 0, 0}};
  struct Case {
    float t;
    double expected;
  };
  const Case cases[] = {
      {0.0f, 0.0},
      {0.5f, 0.625},  // s = 0.25: 0.140625 * 2 + 0.15625 * 4 - 0.046875 * 6
      {1.0f, Hermite(0.5, 0, 2, 4, 6)},
      {2.0f, 4.0},
      {2.5f, Hermite(0.5, 4, -1, 1, 0)},
      {3.0f, 1.0},
  };
  // At t = 1 the first segment gives 0.125 * 2 + 0.5 * 4 - 0.125 * 6 = 1.5. The second segment is
  // one second long, so its slopes go in unscaled: t = 2.5 gives 0.5 * 4 - 0.125 + 0.5 = 2.375.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5);
  }
}

TEST(AnimationCurveTest, ClampsOutsideByDefaultAndWrapsWhenAsked) {
  // The value rises by 10 a second and the range is 2 s long, so wrapped times below turn into
  // values easily: time 2.5 is 25.
  AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 30);
  EXPECT_FLOAT_EQ(curve.Evaluate(-5), 10);
  EXPECT_FLOAT_EQ(curve.Evaluate(7), 30);
  curve.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(curve.Evaluate(3.5f), 15, 1e-4);  // 1.5 into the next pass
  curve.postWrapMode = WrapMode::PingPong;
  EXPECT_NEAR(curve.Evaluate(3.5f), 25, 1e-4);  // on the way back
  curve.preWrapMode = WrapMode::Loop;
  // Half a second before the first key wraps to half a second before the last, time 2.5. The
  // PingPong mode still set for the far end has no part in this.
  EXPECT_NEAR(curve.Evaluate(0.5f), 25, 1e-4);
}

TEST(AnimationCurveTest, Helpers) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3);
  EXPECT_FLOAT_EQ(line[0].outTangent, 2);
  EXPECT_FLOAT_EQ(line[1].inTangent, 2);

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625, 1e-6);  // smoothstep
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5, 1e-6);

  AnimationCurve flat = AnimationCurve::Constant(0, 1, 3);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 3);
  EXPECT_FLOAT_EQ(flat.Evaluate(9), 3);

  EXPECT_EQ(AnimationCurve::Linear(1, 5, 1, 9).length(), 1);  // no slope through a point
}

TEST(AnimationCurveTest, EdgeShapes) {
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
  EXPECT_FLOAT_EQ((AnimationCurve{{2, 7}}.Evaluate(-1)), 7);
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step{{0, 1, 0, inf}, {1, 5, 0, 0}};
  // An infinite out tangent holds the key's value until the next key is reached. It cannot go
  // through the Hermite sum, where infinity would swamp the result.
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 5);

  AnimationCurve curve{{1, 1}, {0, 0}};  // sorted on construction
  EXPECT_FLOAT_EQ(curve[0].time, 0);
  EXPECT_EQ(curve.AddKey({0.5f, 3}), 1);
  // A second key at a time already taken is refused with -1, and the value 3 read next shows that
  // the first one was kept.
  EXPECT_EQ(curve.AddKey({0.5f, 4}), -1);
  EXPECT_NEAR(curve.Evaluate(0.5f), 3, 1e-6);
  curve.RemoveKey(1);
  EXPECT_EQ(curve.length(), 2);
}

AnimationCurve Read(const char* text) {
  return AnimationCurve::Read(ContentDocument::Parse(text, "curve.json").root());
}

TEST(AnimationCurveTest, ReadsFromJson) {
  auto curve = Read(R"({"keys": [[0, 0, 0, 2], {"time": 1, "value": 1}], "postWrapMode": "PingPong"})");
  ASSERT_EQ(curve.length(), 2);
  EXPECT_FLOAT_EQ(curve[0].outTangent, 2);
  EXPECT_FLOAT_EQ(curve[1].inTangent, 0);
  EXPECT_EQ(curve.postWrapMode, WrapMode::PingPong);
  // The key given as an object has no tangents and gets 0, so the result is 0.125 * 2 + 0.5 * 1 =
  // 0.75.
  EXPECT_NEAR(curve.Evaluate(0.5f), Hermite(0.5, 0, 2, 1, 0), 1e-6);

  EXPECT_EQ(Read("[[0, 1], [1, 0]]").length(), 2);
  struct Case {
    const char* text;
    const char* error;
  };
  // Messages start with the name handed to Parse, then the path of the offending element where
  // there is one, then the fault. They are compared in full, so a change of wording has to be made
  // here too.
  const Case cases[] = {
      {"[[0]]", "curve.json: [0]: a key is [time, value] or [time, value, inTangent, outTangent]"},
      {R"([{"time": 1}])", "curve.json: [0]: a key needs a time and a value"},
      {R"([[0, "one"]])", "curve.json: [0][1]: expected a number, found string"},
      {R"({"keys": [], "preWrapMode": "Mirror"})",
       "curve.json: preWrapMode: unknown wrap mode 'Mirror' (Clamp, Loop or PingPong)"},
      {"3", "curve.json: a curve is an array of keys or an object with keys"},
  };
  for (const Case& c : cases) {
    try {
      Read(c.text);
      ADD_FAILURE() << c.text;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
