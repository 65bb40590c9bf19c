// Counts heap allocations around animator updates: enemies set their parameters every frame
// and switch states often, and none of that may allocate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "TestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorModule.h"

namespace {
bool g_counting = false;
size_t g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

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
  tw.Step(2);

  AnimatorModule& m = tw->GetModule<AnimatorModule>();
  g_counting = true;
  for (int frame = 0; frame < 60; ++frame) {
    for (size_t i = 0; i < animators.size(); ++i) {
      Animator& a = *animators[i];
      a.SetFloat("RunSpeed", static_cast<float>(frame) / 60);
      a.SetBool("Running with a long parameter name", (frame / 5 + i) % 2 == 0);
      if ((frame + i) % 17 == 0) a.SetTrigger("Attack");
      (void)a.currentStateName();
    }
    m.OnAnimate(1.0f / 60);
  }
  g_counting = false;
  EXPECT_EQ(g_allocations, 0u);
  EXPECT_GT(counters[0]->entries, 2);
  EXPECT_GT(counters[0]->updates, 10);
}

}  // namespace
