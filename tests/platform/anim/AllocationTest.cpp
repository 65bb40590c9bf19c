// Counts heap allocations around animator updates: enemies set their parameters every frame
// and switch states often, and none of that may allocate.
#include <gtest/gtest.h>

#include "CountingAllocator.h"
#include "TestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorModule.h"

namespace {

using namespace Engine;

class Counter : public StateMachineBehaviour {
 public:
  int entries = 0, updates = 0;
  void OnStateEnter(Animator&, const AnimatorStateInfo&) override { ++entries; }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { ++updates; }
};

TEST(AnimatorAllocationTest, ParameterWritesAndTransitionsAllocateNothing) {
  Pitfray::Testing::TestWorld tw;
  // The names of the controller, of two states and of the bool run to 26 characters or more, past
  // the in-place buffer of common std::string implementations. A stray copy into a string would
  // therefore show up as an allocation.
  auto c = std::make_shared<AnimatorController>("Enemy with a rather long controller name");
  c->AddFloat("RunSpeed").AddBool("Running with a long parameter name").AddTrigger("Attack");
  c->AddState("Idle state with a long name", 1, true);
  c->AddState("Run state with a long name", 1, true);
  c->AddState("Attack", 0.05f);
  c->AddTransition("Idle state with a long name", "Run state with a long name")
      .If("Running with a long parameter name");
  c->AddTransition("Run state with a long name", "Idle state with a long name")
      .IfNot("Running with a long parameter name");
  c->AddAnyStateTransition("Attack").If("Attack");
  c->AddTransition("Attack", "Idle state with a long name").ExitTime(1);
  std::vector<Animator*> animators;
  std::vector<Counter*> counters;
  for (int i = 0; i < 100; ++i) {
    auto& a = tw.Create("Enemy").AddComponent<Animator>(c);
    counters.push_back(&a.AddBehaviour<Counter>("Run state with a long name"));
    animators.push_back(&a);
  }
  // Lets the animators enter their first state before counting starts, so first-time work is left
  // out.
  tw.Step(2);

  AnimatorModule& m = tw->GetModule<AnimatorModule>();
  Pitfray::Testing::CountAllocations counter;
  for (int frame = 0; frame < 60; ++frame) {
    for (size_t i = 0; i < animators.size(); ++i) {
      Animator& a = *animators[i];
      a.SetFloat("RunSpeed", static_cast<float>(frame) / 60);
      // Flips every 5 frames, with neighbouring animators in opposite phase, so both directions
      // between idle and run occur throughout.
      a.SetBool("Running with a long parameter name", (frame / 5 + i) % 2 == 0);
      if ((frame + i) % 17 == 0) a.SetTrigger("Attack");
      (void)a.currentStateName();
    }
    // Runs the animator update directly, since a full world step would count the allocations of
    // other systems too.
    m.OnAnimate(1.0f / 60);
  }
  // Read before the assertions, whose own allocations must not be counted.
  const long allocations = counter.count();
  EXPECT_EQ(allocations, 0);
  // Guards against an empty pass: zero allocations mean little unless states were really entered
  // and updated.
  EXPECT_GT(counters[0]->entries, 2);
  EXPECT_GT(counters[0]->updates, 10);
}

}  // namespace
