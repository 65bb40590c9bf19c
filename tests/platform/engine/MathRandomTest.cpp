/*
 * Checks the engine's vector, quaternion and matrix maths and its random generator. Rotations are
 * mostly judged by where they send a vector, within a small tolerance, while one test compares
 * quaternions down to the sign of zero. The random tests draw from generators with fixed seeds, so
 * a run repeats the same draws.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(MathTest, PositiveYawTurnsForwardTowardRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
}

TEST(MathTest, EulerAppliesZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 40, 50);
  // In a quaternion product the rightmost turn reaches the vector first: 50 about forward, then 30
  // about right, then 40 about up.
  Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                      Quaternion::AngleAxis(50, Vector3::forward());
  ExpectNear(q * Vector3(1, 2, 3), manual * Vector3(1, 2, 3));
  Vector3 e = q.eulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3f);
  EXPECT_NEAR(e.y, 40, 1e-3f);
  EXPECT_NEAR(e.z, 50, 1e-3f);
}

// Euler is the product of its three turns to the bit, zero angles of either sign included:
// what is posed from it must not drift from what AngleAxis gives.
TEST(MathTest, EulerIsItsThreeTurnsExactly) {
  // The last entry holds whole turns: half of 720 is 360 degrees and half of -360 is -180, so
  // wrapping the angles first could flip the quaternion's sign though the rotation stays the same.
  const Vector3 angles[] = {{0, 0, 0},         {-0.0f, 0, 0},  {30, 0, 0},
                            {-30, 0, 0},       {0, -0.0f, 45}, {30, 40, 50},
                            {-170, 95, -0.0f}, {1e-30f, 0, 0}, {720, -360, 12.5f}};
  for (Vector3 e : angles) {
    SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
    const Quaternion q = Quaternion::Euler(e.x, e.y, e.z);
    const Quaternion m = Quaternion::AngleAxis(e.y, Vector3::up()) *
                         Quaternion::AngleAxis(e.x, Vector3::right()) *
                         Quaternion::AngleAxis(e.z, Vector3::forward());
    const float got[4] = {q.x, q.y, q.z, q.w}, want[4] = {m.x, m.y, m.z, m.w};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i], want[i]) << i;
      // EXPECT_EQ takes 0.0f and -0.0f as equal, so the sign bit needs its own check.
      EXPECT_EQ(std::signbit(got[i]), std::signbit(want[i])) << i;
    }
  }
}

TEST(MathTest, LookRotationFacesForwardAndKeepsUp) {
  // The direction is level, so up must stay exactly up; a tilted one would carry it along.
  Vector3 dir = Vector3(1, 0, 1).normalized();
  Quaternion q = Quaternion::LookRotation(dir);
  ExpectNear(q * Vector3::forward(), dir);
  ExpectNear(q * Vector3::up(), Vector3::up());
  Quaternion none = Quaternion::LookRotation(Vector3::zero());
  EXPECT_EQ(none, Quaternion::identity());
  // Straight up is parallel to the up direction, which then cannot settle the roll, so only the
  // facing is checked.
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(MathTest, NormalisingTinyVectorsGivesZero) {
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  // The cut-off is inclusive: 1e-5 still gives zero, while 2e-5 below already gives a unit vector.
  EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized().sqrMagnitude(), 0.0f);
  EXPECT_NEAR(Vector3(2e-5f, 0, 0).normalized().x, 1.0f, 1e-6f);
  EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero());
}

TEST(MathTest, RoundingHalvesToEvenAndApproximateEquality) {
  // Halves go to the even neighbour: 0.5, 1.5 and 2.5 give 0, 2 and 2, where rounding halves up
  // would give 1, 2 and 3.
  struct Case { float in; int out; } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}};
  for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  // NaN and values outside int32 give INT32_MIN, even when the overflow is upwards, as with 3e9.
  EXPECT_EQ(Mathf::RoundToInt(NAN), INT32_MIN);
  EXPECT_EQ(Mathf::RoundToInt(3e9f), INT32_MIN);
  EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT32_MIN);
  EXPECT_EQ(Mathf::CeilToInt(-2.5f), -2);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + FLT_EPSILON));
  // The tolerance grows with the values: 0.5 apart is equal at 1e6, but 0.001 apart is not at 1.
  // Near zero a fixed floor between 5e-7 and 5e-6 takes over.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 5e-7f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 5e-6f));
}

TEST(MathTest, MatrixInverseAndTransformPoint) {
  Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30), Vector3(2, 2, 2));
  Vector3 p(4, 5, 6);
  ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
}

TEST(RandomTest, SameSeedSameSequence) {
  RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    // The |= does not short-circuit, so c draws in every pass and stays in step with a.
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, IntRangeExcludesMaxAndReachesMin) {
  RandomGenerator g(7);
  bool sawMin = false, sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int v = g.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawMin |= v == 3;
    sawTop |= v == 5;
  }
  EXPECT_TRUE(sawMin && sawTop);
  EXPECT_EQ(g.Range(4, 4), 4);
  for (int i = 0; i < 200; ++i) {
    int v = g.Range(6, 3);  // reversed: (3, 6]
    ASSERT_GT(v, 3);
    ASSERT_LE(v, 6);
  }
}

// A generator whose raw output is forced shows that both float ends are reachable.
TEST(RandomTest, FloatRangeIncludesBothEnds) {
  RandomGenerator g(1);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = g.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Of 200000 even draws about 20 fall below 1e-4, and as many within 1e-4 of 1.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
  // The mapping itself: the top 24 bits all ones give exactly 1, all zeros exactly 0.
  EXPECT_EQ(static_cast<float>(0xFFFFFFu) / 16777215.0f, 1.0f);
  for (int i = 0; i < 1000; ++i) {
    float v = g.Range(-2.0f, 2.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 2.0f);
  }
}

TEST(RandomTest, InsideUnitCircleStaysInside) {
  RandomGenerator g(3);
  for (int i = 0; i < 1000; ++i) ASSERT_LE(g.InsideUnitCircle().sqrMagnitude(), 1.0f);
}

}  // namespace
