/*
 * Checks Variable for several value types, and the text forms TextOf gives. The typed suite runs
 * one notification test over the sample pairs in Samples, and separate tests cover types without
 * equality, assignment from inside a listener, silent initialization and use through VariableBase.
 * The last test compares a table of values with their expected text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/vars/Variable.h"

using namespace Engine;

namespace {

struct LevelResult {  // a game record type
  bool won = false;
  std::vector<std::string> traps;
  bool operator==(const LevelResult&) const = default;
};

// Has neither operator== nor a text form, so it serves the fallback in both the notification test
// and the text table.
struct NoEquality {
  int n = 0;
};

// A and B must differ for every type: the test resets from B to A with unchanged values muted and
// expects a notification.
template <class T>
struct Samples;
template <>
struct Samples<int> {
  static int A() { return 3; }
  static int B() { return -8; }
};
template <>
struct Samples<float> {
  static float A() { return 1.5f; }
  static float B() { return -0.25f; }
};
template <>
struct Samples<bool> {
  static bool A() { return true; }
  static bool B() { return false; }
};
template <>
struct Samples<std::string> {
  static std::string A() { return "a string long enough to live on the heap"; }
  static std::string B() { return "b"; }
};
template <>
struct Samples<Vector2> {
  static Vector2 A() { return {1, 2}; }
  static Vector2 B() { return {-3, 4}; }
};
template <>
struct Samples<Vector3> {
  static Vector3 A() { return {1, 2, 3}; }
  static Vector3 B() { return {0, 0, -1}; }
};
template <>
struct Samples<LevelResult> {
  static LevelResult A() { return {true, {"Spinner", "FirePit"}}; }
  static LevelResult B() { return {false, {}}; }
};

template <class T>
class VariableOf : public ::testing::Test {};
using Types = ::testing::Types<int, float, bool, std::string, Vector2, Vector3, LevelResult>;
TYPED_TEST_SUITE(VariableOf, Types);

TYPED_TEST(VariableOf, EveryAssignmentNotifiesUnlessSwitchedOff) {
  using T = TypeParam;
  Variable<T> v(Samples<T>::A());
  EXPECT_EQ(v.Value(), Samples<T>::A());
  EXPECT_EQ(v.InitialValue(), Samples<T>::A());
  std::vector<T> seen;
  Subscription s = v.AddListener([&](const T& x) { seen.push_back(x); });

  v.SetValue(Samples<T>::B());
  v.SetValue(Samples<T>::B());  // unchanged: still notified
  EXPECT_EQ(seen, (std::vector<T>{Samples<T>::B(), Samples<T>::B()}));

  v.notifyOnUnchanged = false;
  // The value is already B, so with the switch off the count stays at 2.
  v.SetValue(Samples<T>::B());
  EXPECT_EQ(seen.size(), 2u);
  v.ResetToInitial();
  EXPECT_EQ(v.Value(), Samples<T>::A());
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.back(), Samples<T>::A());
}

// Equal values cannot be recognised here, so turning notifyOnUnchanged off has no effect and both
// assignments notify.
TEST(Variable, WithoutEqualityEveryAssignmentCountsAsChanged) {
  Variable<NoEquality> v;
  v.notifyOnUnchanged = false;
  int calls = 0;
  Subscription s = v.AddListener([&] { ++calls; });
  v.SetValue({});
  v.SetValue({});
  EXPECT_EQ(calls, 2);
}

TEST(Variable, EachListenerSeesTheValueOfItsAssignment) {
  // A listener that clamps the value assigns again while the first notification is running;
  // the listener called after it in that first notification must still see what was assigned.
  Variable<int> v;
  std::vector<std::string> log;
  Subscription later = v.AddListener([&](int x) { log.push_back("late " + std::to_string(x)); });
  // Registered second, so it runs before later and its nested assignment finishes first.
  Subscription clamp = v.AddListener([&](int x) {
    log.push_back("clamp " + std::to_string(x));
    if (x > 10) v.SetValue(10);
  });
  v.SetValue(15);
  EXPECT_EQ(v.Value(), 10);
  // Assigning 15 calls clamp, which assigns 10. That inner round calls clamp and late with 10, and
  // only then does the outer round reach late, still carrying 15.
  EXPECT_EQ(log, (std::vector<std::string>{"clamp 15", "clamp 10", "late 10", "late 15"}));
}

TEST(Variable, InitializeSetsBothValuesSilently) {
  Variable<int> v;
  int calls = 0;
  Subscription s = v.AddListener([&] { ++calls; });
  v.Initialize(42);
  EXPECT_EQ(v.Value(), 42);
  EXPECT_EQ(v.InitialValue(), 42);
  EXPECT_EQ(calls, 0);
  v.SetValue(1);
  v.ResetToInitial();
  EXPECT_EQ(v.Value(), 42);
  // Only SetValue and ResetToInitial count. Initialize made no call.
  EXPECT_EQ(calls, 2);
}

TEST(Variable, AnyTypeThroughTheBase) {
  Variable<int> coins(120);
  Variable<bool> flag(true);
  std::vector<VariableBase*> all{&coins, &flag};
  int changes = 0;
  std::vector<Subscription> subs;
  // The vector holds the subscriptions, since a dropped one would remove its listener before the
  // assignments.
  for (auto* v : all) subs.push_back(v->AddChangeListener([&] { ++changes; }));
  coins.SetValue(155);
  // The flag is already true, but unchanged assignments notify by default, so this is the second
  // change.
  flag.SetValue(true);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(all[0]->ToText(), "155");
  EXPECT_EQ(all[1]->ToText(), "True");
}

enum class Kind { None = 0, Spinner = 1 };
enum Plain { PlainA = 4 };
struct Named {
  int n;
};
// It must stay in the namespace of Named, because TextOf can find it only by argument-dependent
// lookup.
std::string ToText(const Named& n) {
  return "named " + std::to_string(n.n);
}

TEST(ValueText, OrdinaryTextForms) {
  // The float and double forms were produced by the platform runtime (ValueText.cs beside this
  // test) with the invariant culture.
  struct Case {
    std::string text;
    std::string expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Floats keep 7 significant digits and doubles 15, so 1234567 is written plainly while 12345678
  // becomes 1.234568E+07. Small values change to an exponent between 0.0001 and 1E-05. Vector
  // components have two decimals, with 0.125 rounding up to 0.13 and -0.001 losing its sign. Enums
  // print their number, and a type without a text form gives an empty string.
  const Case cases[] = {
      {TextOf(0), "0"},
      {TextOf(-2147483647 - 1), "-2147483648"},
      {TextOf(true), "True"},
      {TextOf(false), "False"},
      {TextOf(0.1f), "0.1"},
      {TextOf(2.2f), "2.2"},
      {TextOf(1.0f / 3.0f), "0.3333333"},
      {TextOf(100.0f), "100"},
      {TextOf(1234567.0f), "1234567"},
      {TextOf(12345678.0f), "1.234568E+07"},
      {TextOf(123456789.0f), "1.234568E+08"},
      {TextOf(1e-5f), "1E-05"},
      {TextOf(0.00001234f), "1.234E-05"},
      {TextOf(0.0001f), "0.0001"},
      {TextOf(-1.5f), "-1.5"},
      {TextOf(-0.0f), "0"},
      {TextOf(3.14159265f), "3.141593"},
      {TextOf(std::numeric_limits<float>::quiet_NaN()), "NaN"},
      {TextOf(inf), "Infinity"},
      {TextOf(-inf), "-Infinity"},
      {TextOf(1.0 / 3.0), "0.333333333333333"},
      {TextOf(123456789012345678.0), "1.23456789012346E+17"},
      {TextOf(std::string("as is")), "as is"},
      {TextOf(Vector2(1, -2.5f)), "(1.00, -2.50)"},
      {TextOf(Vector3(0.125f, 2, 3)), "(0.13, 2.00, 3.00)"},
      {TextOf(Vector2(2.675f, -0.001f)), "(2.68, 0.00)"},
      {TextOf(Vector3(999.995f, 12345678.0f, 0.005f)), "(1000.00, 12345680.00, 0.01)"},
      {TextOf(Kind::Spinner), "1"},
      {TextOf(PlainA), "4"},
      {TextOf(Named{7}), "named 7"},
      {TextOf(NoEquality{}), ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].text, cases[i].expected) << "case " << i;
}

}  // namespace
