/*
 * Checks Reference, which reads and writes either its own constant or a Variable it is bound to.
 * The tests move references between the two states, try the ways of constructing them, and show
 * that listeners attach only when a variable is behind the reference.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/vars/Reference.h"

using namespace Engine;

namespace {

TEST(Reference, ConstantUntilBoundThenReadsAndWritesTheVariable) {
  Variable<float> speed(4.0f);
  int notified = 0;
  Subscription s = speed.AddListener([&] { ++notified; });

  Reference<float> ref{2.5f};
  EXPECT_FALSE(ref.HasVariable());
  EXPECT_EQ(ref.Value(), 2.5f);

  ref = &speed;
  EXPECT_EQ(ref.GetVariable(), &speed);
  EXPECT_EQ(ref.Value(), 4.0f);
  ref.SetValue(6.0f);
  EXPECT_EQ(speed.Value(), 6.0f);
  EXPECT_EQ(notified, 1);

  // The copy is bound to the same variable, so a later write to speed shows through it.
  Reference<float> copy = ref;  // copies share the variable
  speed.SetValue(7.0f);
  EXPECT_EQ(copy.Value(), 7.0f);

  // This also unbinds, so the following SetValue changes the constant and leaves speed at 7.
  ref.SetConstant(1.0f);
  EXPECT_FALSE(ref.HasVariable());
  ref.SetValue(3.0f);
  EXPECT_EQ(ref.Value(), 3.0f);
  EXPECT_EQ(speed.Value(), 7.0f) << "a constant reference writes nothing through";
}

TEST(Reference, WithoutVariableAssignmentMakesAConstant) {
  Reference<int> ref;  // designer left it empty
  EXPECT_EQ(ref.Value(), 0);
  ref.SetValue(12);
  EXPECT_EQ(ref.Value(), 12);
  EXPECT_EQ(ref.ConstantValue(), 12);
  ref = static_cast<Variable<int>*>(nullptr);
  EXPECT_EQ(ref.Value(), 12) << "binding nothing keeps the constant";

  Variable<int> v(5);
  ref.Bind(v);
  EXPECT_EQ(ref.Value(), 5);
  // Binding hides the constant without overwriting it: Value gives 5 while 12 is still stored.
  EXPECT_EQ(ref.ConstantValue(), 12);
}

TEST(Reference, ConstructionForms) {
  Variable<bool> flag(true);
  Reference<bool> fromVariable = flag;  // a pointer-to-bool conversion must not become a constant
  Reference<bool> fromPointer{&flag};
  Reference<std::string> tag{"Enemy"};
  EXPECT_TRUE(fromVariable.HasVariable());
  EXPECT_EQ(fromPointer.GetVariable(), &flag);
  EXPECT_EQ(tag.Value(), "Enemy");
  static_assert(!std::is_assignable_v<Reference<float>&, float>,
                "assigning a bare value would silently unbind; SetValue or SetConstant say which");
}

struct Watcher {
  int calls = 0;
  void OnChange(int) { ++calls; }
};

TEST(Reference, ListensOnItsVariableOnly) {
  Variable<int> v;
  Reference<int> bound = v;
  Reference<int> constant{3};
  Watcher w;
  int lambdaCalls = 0;
  Subscription s = bound.AddListener([&](int) { ++lambdaCalls; });
  EXPECT_TRUE(bound.AddListener(&w, &Watcher::OnChange));
  EXPECT_FALSE(constant.AddListener(&w, &Watcher::OnChange));
  // With no variable to listen on, the result is an inactive Subscription, and the later
  // constant.SetValue notifies nobody.
  Subscription none = constant.AddListener([&] { ++lambdaCalls; });
  EXPECT_FALSE(none.Active());
  v.SetValue(1);
  constant.SetValue(4);
  EXPECT_EQ(lambdaCalls, 1);
  EXPECT_EQ(w.calls, 1);
  EXPECT_TRUE(bound.RemoveListener(&w, &Watcher::OnChange));
  EXPECT_FALSE(constant.RemoveListener(&w, &Watcher::OnChange));
  // The member listener is gone, so its count stays at 1.
  v.SetValue(2);
  EXPECT_EQ(w.calls, 1);
}

}  // namespace
