/*
 * Checks easing curves, which map progress from 0 to 1 onto an eased value, and the lookup between
 * curves and their names. Shared end-point rules are tested by looping over the enum, while shapes
 * are pinned by sample values worked out from the formulas. Wobble has its own test because it
 * returns to 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Easing.h"

using namespace Engine;

namespace {

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // The loop relies on enum values running without gaps from 0 to InOutBounce. Wobble must stay
  // outside that range, as it ends at 0 and would fail the check for 1.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(Easing::Name(ease)));
    EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
    // Close to the ends the curves are continuous: no jump onto the pinned end values.
    EXPECT_NEAR(Easing::Evaluate(ease, 1e-6f), 0.0f, 0.01f);
    // The tolerance leaves room for exponential curves: 2^(10(t-1)), which matches the InExpo
    // sample below, is still about 0.00098 close to 0.
    EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(EasingTest, MidValues) {
  struct Case {
    Ease ease;
    float t;
    double expected;
  };
  const double pi = 3.14159265358979323846;
  // InOutQuad shows the two halves: 2 * 0.25^2 = 0.125 on the way in, and 1 - 2 * 0.25^2 = 0.875
  // at 0.75 on the way out.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3},
      {Ease::InQuad, 0.5f, 0.25},
      {Ease::OutQuad, 0.5f, 0.75},
      {Ease::OutQuad, 0.2f, 0.36},
      {Ease::InOutQuad, 0.25f, 0.125},
      {Ease::InOutQuad, 0.75f, 0.875},
      {Ease::OutCubic, 0.5f, 0.875},
      {Ease::OutExpo, 0.5f, 1.0 - std::pow(2.0, -5.0)},
      {Ease::OutExpo, 0.1f, 0.5},
      {Ease::InExpo, 0.5f, std::pow(2.0, -5.0)},
      {Ease::InOutSine, 0.25f, (1.0 - std::cos(pi / 4)) / 2},
      {Ease::InOutSine, 0.5f, 0.5},
      {Ease::OutSine, 0.5f, std::sin(pi / 4)},
      // Overshoots past 1 on the way: 1 + 2.70158 (-0.5)^3 + 1.70158 (-0.5)^2.
      {Ease::OutBack, 0.5f, 1.0 - 2.70158 / 8 + 1.70158 / 4},
      {Ease::InBack, 0.5f, 2.70158 / 8 - 1.70158 / 4},
      {Ease::OutBounce, 0.5f, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-6);
  }
}

// The one curve that comes home: a loop of it rests where it started.
TEST(EasingTest, WobbleSwingsBothWaysAndEndsWhereItStarted) {
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Wobble, 0.0f), 0.0f);
  // The samples follow sin(2 pi t), so the value swings to 1 and then to -1 before it comes back.
  EXPECT_NEAR(Easing::Evaluate(Ease::Wobble, 0.25f), 1.0f, 1e-6f);
  EXPECT_NEAR(Easing::Evaluate(Ease::Wobble, 0.5f), 0.0f, 1e-6f);
  EXPECT_NEAR(Easing::Evaluate(Ease::Wobble, 0.75f), -1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Wobble, 1.0f), 0.0f);
  EXPECT_NEAR(Easing::Evaluate(Ease::Wobble, 1.0f - 1e-6f), 0.0f, 0.01f);
  EXPECT_EQ(Easing::Parse("wobble"), Ease::Wobble);
  EXPECT_EQ(Easing::Name(Ease::Wobble), "Wobble");
}

TEST(EasingTest, ParsesNamesInTheirCommonSpellings) {
  EXPECT_EQ(Easing::Parse("OutQuad"), Ease::OutQuad);
  EXPECT_EQ(Easing::Parse("out-quad"), Ease::OutQuad);
  EXPECT_EQ(Easing::Parse("OUT_EXPO"), Ease::OutExpo);
  EXPECT_EQ(Easing::Parse("in-out-sine"), Ease::InOutSine);
  EXPECT_EQ(Easing::Parse("Linear"), Ease::Linear);
  // A known name followed by more letters must not match, so comparing prefixes is not enough.
  EXPECT_FALSE(Easing::Parse("OutQuadratic").has_value());
  EXPECT_FALSE(Easing::Parse("").has_value());
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
    EXPECT_EQ(Easing::Parse(Easing::Name(static_cast<Ease>(i))), static_cast<Ease>(i));
}

}  // namespace
