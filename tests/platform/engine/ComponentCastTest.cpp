/*
 * Checks that component lookups by type and ComponentCast agree with dynamic_cast for a base
 * class, a derived class, an interface and unrelated types. One object carries all the components,
 * and three rounds repeat the same questions so that later rounds run against a memo already
 * filled by earlier ones.
 */
#include "platform/engine/ComponentCast.h"

#include <gtest/gtest.h>

#include <utility>

#include "TestWorld.h"
#include "platform/engine/GameObject.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

struct IProbe {
  virtual ~IProbe() = default;
  virtual int Value() const = 0;
};
class Base : public Component {};
class Derived : public Base {};
// The interface comes first, so the component part sits at an offset inside the object.
class Probe : public IProbe, public Component {
 public:
  int Value() const override { return 7; }
};
// Each N is a type of its own, a cheap way to get many.
template <int N>
class Other : public Component {};

// Adds Other<0>, Other<1> and so on, in order.
template <int... N>
void AddOthers(GameObject& go, std::integer_sequence<int, N...>) {
  (go.AddComponent<Other<N>>(), ...);
}

TEST(ComponentCastTest, LookupsByTypeAnswerAsADynamicCastWouldWhateverWasAskedBefore) {
  TestWorld tw;
  GameObject& go = tw.Create();
  Base& base = go.AddComponent<Base>();
  Derived& derived = go.AddComponent<Derived>();
  Probe& probe = go.AddComponent<Probe>();
  // More types than the memo has slots, asked in between, so answers get evicted and asked again.
  AddOthers(go, std::make_integer_sequence<int, 80>{});
  for (int round = 0; round < 3; ++round) {
    // Derived matches too; the component added first wins.
    EXPECT_EQ(go.GetComponent<Base>(), &base);
    EXPECT_EQ(go.GetComponent<Derived>(), &derived);
    EXPECT_EQ(go.GetComponent<Probe>(), &probe);
    // The cast moves the pointer to the interface part, so an answer that skipped that offset
    // would fail here.
    EXPECT_EQ(go.GetComponent<IProbe>(), static_cast<IProbe*>(&probe));
    EXPECT_EQ(go.GetComponent<IProbe>()->Value(), 7);
    std::vector<Base*> bases;
    go.GetComponents(bases);
    EXPECT_EQ(bases, (std::vector<Base*>{&base, &derived}));
    for (const auto& c : go.components()) {
      EXPECT_EQ(ComponentCast<Base>(c.get()), dynamic_cast<Base*>(c.get()));
      EXPECT_EQ(ComponentCast<IProbe>(c.get()), dynamic_cast<IProbe*>(c.get()));
      EXPECT_EQ(ComponentCast<Other<5>>(c.get()), dynamic_cast<Other<5>*>(c.get()));
    }
  }
  // A null component gives null.
  EXPECT_EQ(ComponentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
  const Component& asked = derived;
  EXPECT_EQ(ComponentCast<const Base>(&asked), &derived);
}

}  // namespace
