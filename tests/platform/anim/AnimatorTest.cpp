/*
 * Tests the animator, a state machine whose transitions fire on parameters, triggers and elapsed
 * time. Most tests put an Animator on one of two shared controllers, set parameters or call Play,
 * step the world by whole frames and look at the current state or at what the hooks logged.
 * Setting a parameter takes effect at the next animation step, so a Step has to come between a
 * change and the check of its state. Other tests cover refused graphs, misuse warnings, disabling
 * and destruction from inside a hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorModule.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// The trap base: it starts by bringing a barrel, then waits for "Spawn".
std::shared_ptr<AnimatorController> BarrelBase() {
  // The states form a loop: Instantiate leads to Idle after 0.1 s, Idle waits for the trigger, and
  // Spawn returns to Instantiate after 0.5 s. No default is set, and the tests expect the first
  // state added to be it.
  auto c = std::make_shared<AnimatorController>("BarrelBase");
  c->AddTrigger("Spawn");
  c->AddState("Instantiate", 0.1f);
  c->AddState("Idle", 1, true);
  c->AddState("Spawn", 0.5f);
  c->AddTransition("Instantiate", "Idle").ExitTime(1);
  c->AddTransition("Idle", "Spawn").If("Spawn");
  c->AddTransition("Spawn", "Instantiate").ExitTime(1);
  return c;
}

class Owner : public Component {
 public:
  std::vector<std::string> log;
};

// Finds its owner once and caches it, as the trap's state hooks do.
class SpawnHook : public StateMachineBehaviour {
 public:
  Owner* owner = nullptr;
  int lookups = 0;
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override {
    // The object must carry an Owner by the time the state is entered, because the result of the
    // lookup is used unchecked just below. The cache belongs to this hook instance, so two hooks
    // on one animator look it up separately.
    if (!owner) {
      owner = animator.GetComponent<Owner>();
      ++lookups;
    }
    owner->log.push_back("enter " + std::string(state.name) + " @" + std::to_string(Time::frameCount()));
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  TestWorld tw;
};

TEST_F(AnimatorTest, StateGraphRunsEntryHooksAndConsumesTriggers) {
  auto& go = tw.Create("Trap");
  auto& owner = go.AddComponent<Owner>();
  auto& animator = go.AddComponent<Animator>(BarrelBase());
  auto& spawnHook = animator.AddBehaviour<SpawnHook>("Spawn");
  auto& instantiateHook = animator.AddBehaviour<SpawnHook>("Instantiate");
  // Until the first update no state has been entered, and the name is empty.
  EXPECT_EQ(animator.currentStateName(), "");

  tw.Step();  // first update: the default state is entered
  EXPECT_TRUE(animator.IsInState("Instantiate"));
  // At 60 frames a second 0.1 s is 6 frames. Instantiate is entered in frame 1 and left in frame
  // 7.
  tw.Step(6);  // 0.1 s in the state
  EXPECT_TRUE(animator.IsInState("Idle"));
  tw.Step(30);
  EXPECT_TRUE(animator.IsInState("Idle"));  // waits for its trigger

  animator.SetTrigger("Spawn");
  EXPECT_TRUE(animator.GetBool("Spawn"));
  tw.Step();
  EXPECT_TRUE(animator.IsInState("Spawn"));
  EXPECT_FALSE(animator.GetBool("Spawn"));  // consumed
  tw.Step(30);
  EXPECT_TRUE(animator.IsInState("Instantiate"));
  tw.Step(6);
  EXPECT_TRUE(animator.IsInState("Idle"));

  // The trigger is set after frame 37, so Spawn begins in frame 38 and its 0.5 s, 30 frames, end
  // in frame 68. Idle has no hook and leaves no entry.
  EXPECT_EQ(owner.log,
            (std::vector<std::string>{"enter Instantiate @1", "enter Spawn @38", "enter Instantiate @68"}));
  // Three entries but two lookups: the Instantiate hook ran twice and found its owner the first
  // time.
  EXPECT_EQ(spawnHook.lookups + instantiateHook.lookups, 2);
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesIt) {
  auto& animator = tw.Create().AddComponent<Animator>(BarrelBase());
  tw.Step();
  animator.SetTrigger("Spawn");  // still in Instantiate, which does not test it
  tw.Step(3);
  EXPECT_TRUE(animator.IsInState("Instantiate"));
  EXPECT_TRUE(animator.GetBool("Spawn"));
  // Four frames reach frame 8. Idle is entered in frame 7, and the trigger that has been waiting
  // is used a frame later.
  tw.Step(4);  // Idle, then straight on to Spawn
  EXPECT_TRUE(animator.IsInState("Spawn"));
  EXPECT_FALSE(animator.GetBool("Spawn"));
  animator.ResetTrigger("Spawn");
}

// A mover: Idle <-> Run on a bool, Hit from anywhere on another, Dead on an int.
std::shared_ptr<AnimatorController> Mover() {
  auto c = std::make_shared<AnimatorController>("Mover");
  c->AddBool("Run").AddBool("Hit").AddFloat("RunSpeed").AddInt("Lives", 3).AddTrigger("Attack");
  c->AddState("Idle", 1, true);
  c->AddState("Run", 1, true);
  c->AddState("Sprint", 1, true);
  c->AddState("Hit", 0.2f);
  c->AddState("Attack", 0.5f);
  c->AddState("Dead");
  c->AddAnyStateTransition("Dead").Equals("Lives", 0);
  // The bool stays on for as long as the caller leaves it, so without this the state would restart
  // at every update and its exit time would not be reached.
  c->AddAnyStateTransition("Hit").If("Hit").canTransitionToSelf = false;
  // May re-enter itself. The trigger is used up by the transition, so one SetTrigger gives one
  // restart.
  c->AddAnyStateTransition("Attack").If("Attack");
  c->AddTransition("Idle", "Run").If("Run");
  c->AddTransition("Run", "Idle").IfNot("Run");
  // The gap between 0.8 and 0.5 keeps the state from flickering: at a speed of 0.6 a runner goes
  // on running and a sprinter goes on sprinting.
  c->AddTransition("Run", "Sprint").Greater("RunSpeed", 0.8f);
  c->AddTransition("Sprint", "Run").Less("RunSpeed", 0.5f);
  // Both must hold: the bool is off and the 0.2 s have passed.
  c->AddTransition("Hit", "Idle").IfNot("Hit").ExitTime(1);
  c->AddTransition("Attack", "Idle").ExitTime(1);
  return c;
}

TEST_F(AnimatorTest, ConditionsOnBoolsFloatsIntsAndTriggers) {
  auto& animator = tw.Create().AddComponent<Animator>(Mover());
  struct Step {
    std::function<void(Animator&)> act;
    int frames;
    const char* state;
  };
  // The rows build on one another, each starting from the state and parameters the last one left,
  // so they cannot be reordered. Run stays on from the second row to the end. When Attack is
  // triggered in Idle, both Attack and Run could follow, and the any-state transition wins. The
  // row of 29 frames proves the restart: counted from the first entry, Attack would be over by its
  // last frame.
  const Step steps[] = {
      {[](Animator&) {}, 1, "Idle"},
      {[](Animator& a) { a.SetBool("Run", true); }, 1, "Run"},
      {[](Animator& a) { a.SetFloat("RunSpeed", 0.9f); }, 1, "Sprint"},
      {[](Animator& a) { a.SetFloat("RunSpeed", 0.6f); }, 3, "Sprint"},
      {[](Animator& a) { a.SetFloat("RunSpeed", 0.4f); }, 1, "Run"},
      {[](Animator& a) { a.SetBool("Hit", true); }, 1, "Hit"},
      {[](Animator&) {}, 30, "Hit"},  // no re-entry, and the exit needs the bool off
      {[](Animator& a) { a.SetBool("Hit", false); }, 1, "Idle"},
      {[](Animator& a) { a.SetTrigger("Attack"); }, 1, "Attack"},
      {[](Animator& a) { a.SetTrigger("Attack"); }, 1, "Attack"},  // re-entered from the start
      {[](Animator&) {}, 29, "Attack"},
      {[](Animator&) {}, 2, "Run"},  // Idle at 0.5 s, Run (the bool is still on) a frame later
      {[](Animator& a) { a.SetInteger("Lives", 0); }, 1, "Dead"},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    s.act(animator);
    tw.Step(s.frames);
    EXPECT_EQ(animator.currentStateName(), s.state);
  }
  EXPECT_EQ(animator.GetInteger("Lives"), 0);
  EXPECT_FLOAT_EQ(animator.GetFloat("RunSpeed"), 0.4f);
}

TEST_F(AnimatorTest, SlotsReadAndWriteWhatTheNamesDo) {
  auto& animator = tw.Create().AddComponent<Animator>(Mover());
  using Type = AnimatorParameterType;
  // A slot is looked up once by name and kind and then used in place of the name. No frame is
  // stepped in this test, so writes must be readable straight away.
  const int speed = animator.ParameterSlot("RunSpeed", Type::Float);
  const int run = animator.ParameterSlot("Run", Type::Bool);
  const int attack = animator.ParameterSlot("Attack", Type::Bool);  // a trigger reads as a bool
  ASSERT_GE(speed, 0);
  ASSERT_GE(run, 0);
  ASSERT_GE(attack, 0);
  // No slot for a name the controller lacks, nor for a parameter of another kind.
  EXPECT_EQ(animator.ParameterSlot("Missing", Type::Float), -1);
  EXPECT_EQ(animator.ParameterSlot("Run", Type::Float), -1);
  EXPECT_EQ(animator.ParameterSlot("Lives", Type::Bool), -1);

  animator.SetFloatAt(speed, 0.9f);
  EXPECT_FLOAT_EQ(animator.GetFloat("RunSpeed"), 0.9f);
  animator.SetBool("Run", true);
  animator.SetTrigger("Attack");
  EXPECT_TRUE(animator.GetBoolAt(run));
  EXPECT_TRUE(animator.GetBoolAt(attack));
  EXPECT_FLOAT_EQ(animator.GetFloatAt(speed), 0.9f);
  // -1 reads nothing and writes nothing.
  animator.SetFloatAt(-1, 5.0f);
  EXPECT_FLOAT_EQ(animator.GetFloatAt(-1), 0.0f);
  EXPECT_FALSE(animator.GetBoolAt(-1));
  EXPECT_FLOAT_EQ(animator.GetFloat("RunSpeed"), 0.9f);

  Animator& bare = tw.Create().AddComponent<Animator>();
  EXPECT_EQ(bare.ParameterSlot("RunSpeed", Type::Float), -1);
  // Slot 0 would be valid on an animator that has parameters. Here there is no controller, so the
  // write is dropped and the read gives 0.
  bare.SetFloatAt(0, 1.0f);  // no values to write
  EXPECT_FLOAT_EQ(bare.GetFloatAt(0), 0.0f);
}

TEST_F(AnimatorTest, PlaySwitchesAtTheNextUpdateWithItsHooks) {
  auto& animator = tw.Create().AddComponent<Animator>(Mover());
  std::vector<std::string> log;
  animator.OnStateExit("Idle", [&](Animator&) { log.push_back("exit Idle"); });
  animator.OnStateEnter("Run", [&](Animator& a) {
    log.push_back("enter Run at " + std::to_string(a.GetCurrentAnimatorStateInfo().normalizedTime));
  });
  tw.Step();
  animator.SetBool("Run", true);  // or Run would fall back to Idle at once
  animator.Play("Run", 0.5f);
  EXPECT_TRUE(animator.IsInState("Idle"));
  tw.Step();
  EXPECT_TRUE(animator.IsInState("Run"));
  // The exit hook runs before the enter hook. Idle could also have gone to Run by its own
  // transition, but that starts a state from its beginning; the 0.5 shows that Play made the
  // switch.
  EXPECT_EQ(log, (std::vector<std::string>{"exit Idle", "enter Run at 0.500000"}));
  tw.Step(6);
  // Six frames are 0.1 s of a state one second long, added to the start at 0.5.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-4);
}

TEST_F(AnimatorTest, MistakesAreWarnedAboutAndChangeNothing) {
  Debug::Capture capture;
  Debug::SetQuiet(true);
  auto& animator = tw.Create().AddComponent<Animator>(Mover());
  tw.Step();
  animator.SetBool("Running", true);
  animator.SetFloat("Run", 1);
  animator.Play("Fly");
  tw.Step();
  Debug::SetQuiet(false);
  // One warning for each mistake, in the order of the calls: an unknown parameter, one of the
  // wrong kind and an unknown state.
  EXPECT_EQ(capture.written(), (std::vector<std::string>{
                                   "Animator: Parameter 'Running' does not exist.",
                                   "Animator: SetFloat: parameter 'Run' is a bool, not a float.",
                                   "Animator: Animator.Play: state 'Fly' could not be found.",
                               }));
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FALSE(animator.GetBool("Run"));

  // Without a controller nothing happens and nothing is said.
  auto& bare = tw.Create().AddComponent<Animator>();
  bare.SetTrigger("Attack");
  tw.Step();
  EXPECT_EQ(bare.currentStateName(), "");
  // The capture is still running, so a count of 3 means that the animator without a controller
  // added no warning.
  EXPECT_EQ(capture.written().size(), 3u);
}

TEST_F(AnimatorTest, BadGraphsAreRefusedWithTheirFault) {
  struct Case {
    std::function<void(AnimatorController&)> build;
    const char* fault;
  };
  const Case cases[] = {
      {[](AnimatorController&) {}, "no states"},
      {[](AnimatorController& c) { c.AddTransition("A", "Nowhere").ExitTime(1); }, "no state 'Nowhere'"},
      {[](AnimatorController& c) { c.AddTransition("A", "B"); }, "needs a condition or an exit time"},
      {[](AnimatorController& c) { c.AddTransition("A", "B").If("Missing"); }, "no parameter 'Missing'"},
      {[](AnimatorController& c) { c.AddTransition("A", "B").Greater("Flag", 1); },
       "cannot be tested that way"},
      {[](AnimatorController& c) { c.AddTransition("A", "B").IfNot("Go"); }, "cannot be tested that way"},
      {[](AnimatorController& c) { c.AddAnyStateTransition("B").ExitTime(1); }, "needs a condition"},
      {[](AnimatorController& c) { c.AddState("A"); }, "state 'A' twice"},
      {[](AnimatorController& c) { c.AddState("Zero", 0); }, "length above 0"},
      {[](AnimatorController& c) { c.SetDefaultState("C"); }, "no default state 'C'"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].fault);
    AnimatorController c("Test");
    // The first case needs an empty graph. The others get states A and B, a bool and a trigger, so
    // that the fault each one adds is the one reported.
    if (i > 0) {
      c.AddBool("Flag").AddTrigger("Go");
      c.AddState("A");
      c.AddState("B");
    }
    try {
      cases[i].build(c);
      // Some faults can show up no earlier than this. A transition without a condition looks the
      // same as one whose condition is about to be chained on, so the try block covers both
      // building and finalizing.
      c.Finalize();
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(cases[i].fault), std::string::npos) << e.what();
    }
  }
  AnimatorController c;
  // The state a transition starts from must already exist when the transition is added; this
  // throws without Finalize.
  EXPECT_THROW(c.AddTransition("Missing", "A"), std::invalid_argument);
}

TEST_F(AnimatorTest, DisablingResetsUnlessToldToKeepTheState) {
  auto& go = tw.Create();
  auto& animator = go.AddComponent<Animator>(Mover());
  tw.Step();
  animator.SetBool("Run", true);
  tw.Step();
  ASSERT_TRUE(animator.IsInState("Run"));
  go.SetActive(false);
  // An inactive object's animator leaves the module and so is not updated.
  EXPECT_EQ(tw->GetModule<AnimatorModule>().count(), 0u);
  go.SetActive(true);
  // Parameters are back at their defaults before any frame has run, while the default state is
  // entered at the next update.
  EXPECT_FALSE(animator.GetBool("Run"));
  tw.Step();
  EXPECT_TRUE(animator.IsInState("Idle"));

  animator.keepStateOnDisable = true;
  animator.SetBool("Run", true);
  tw.Step();
  animator.SetEnabled(false);
  tw.Step(5);
  animator.SetEnabled(true);
  // Checked without a step after enabling, so the state was kept and not reached again through the
  // Run bool.
  EXPECT_TRUE(animator.IsInState("Run"));
  EXPECT_TRUE(animator.GetBool("Run"));
}

// Sets a trigger in Update; the animator reacts in the same frame's animation step.
class Thrower : public Component {
 public:
  Animator* animator = nullptr;
  bool throwNow = false;

 protected:
  void Update() override {
    if (throwNow) animator->SetTrigger("Attack");
    throwNow = false;
  }
};

TEST_F(AnimatorTest, AdvancesAfterUpdateInTheSameFrame) {
  auto& go = tw.Create();
  auto& animator = go.AddComponent<Animator>(Mover());
  auto& thrower = go.AddComponent<Thrower>();
  thrower.animator = &animator;
  int64_t entered = -1;
  animator.OnStateEnter("Attack", [&](Animator&) { entered = Time::frameCount(); });
  tw.Step(2);
  thrower.throwNow = true;
  tw.Step();
  // Two frames have passed, so the throw falls in frame 3. An animator that ran ahead of Update
  // would enter Attack in frame 4.
  EXPECT_EQ(entered, 3);
}

TEST_F(AnimatorTest, AHookMayDestroyItsObject) {
  auto& go = tw.Create();
  auto& animator = go.AddComponent<Animator>(BarrelBase());
  int later = 0;
  // Hooks on the same state run in the order they were added. Once this one has destroyed the
  // object, the next must not be called, as its animator is on the way out.
  animator.OnStateEnter("Instantiate", [](Animator& a) { Destroy(a.gameObject()); });
  animator.OnStateEnter("Instantiate", [&](Animator&) { ++later; });
  // After the steps go and animator refer to a destroyed object. The Ref can still be asked, and
  // it turns false.
  Ref<GameObject> ref = go;
  tw.Step(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(tw->GetModule<AnimatorModule>().count(), 0u);
}

}  // namespace
