/*
 * Pins down when the world calls component hooks: around scene loads, instantiation, activation,
 * destruction and the walks of each frame. Recorder and its smaller relatives append their id and
 * the hook's name to one shared log, and the tests compare that log with the expected order.
 * Creation hooks run at once unless a scene builder or template recipe holds them back, while
 * Start and the frame hooks wait for a step. Destroyed objects get their last hooks at once but
 * are freed at the end of a frame, which the tests observe through Ref.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {
// Global so that scene builders and recipes can write to it without captures. It outlives each
// test, so SetUp clears it.
std::vector<std::string> g_log;

// Logs each hook first and then runs the test's callback, if one is set, so whatever the callback
// causes appears after the entry.
class Recorder : public Component {
 public:
  // The id comes through the constructor because Awake can run inside AddComponent, before the
  // caller could set a field.
  explicit Recorder(std::string id) : id(std::move(id)) {}
  std::string id;
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;

 protected:
  void Awake() override { g_log.push_back(id + ".Awake"); }
  void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
  void Start() override {
    g_log.push_back(id + ".Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
  void Update() override {
    g_log.push_back(id + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Keeps the position it had in Awake, which shows whether the pose was applied before or after the
// creation hooks.
class PoseAtAwake : public Component {
 public:
  Vector3 seen;

 protected:
  void Awake() override { seen = transform().position(); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  // Keeps the entries with this ending, in order. The leading dot matters: ".Update" matches
  // "r.Update" but not "r.LateUpdate" or "r.FixedUpdate".
  std::vector<std::string> Only(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& e : g_log)
      if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(e);
    return out;
  }
  TestWorld tw;
};

TEST_F(LifecycleTest, SceneRunsEveryCreationStepBeforeAnyFirstFrameStep) {
  tw->RegisterScene("Level", [](Scene& s) {
    s.CreateObject("A").AddComponent<Recorder>("a");
    // Logged between the two objects to show that a's Awake does not run inside AddComponent while
    // a scene is being built.
    g_log.push_back("built a");
    s.CreateObject("B").AddComponent<Recorder>("b");
    g_log.push_back("built b");
  });
  tw->LoadScene("Level");
  EXPECT_TRUE(g_log.empty()) << "a load applies at the next frame";
  tw.Step();
  std::vector<std::string> expected = {"built a", "built b",    "a.Awake", "a.OnEnable",
                                       "b.Awake", "b.OnEnable", "a.Start", "b.Start"};
  ASSERT_GE(g_log.size(), expected.size());
  // Only the first eight entries are compared; the frame hooks of the same step follow them.
  EXPECT_EQ(std::vector<std::string>(g_log.begin(), g_log.begin() + 8), expected);
}

TEST_F(LifecycleTest, LoadingASceneTearsTheOldOneDownFirstButKeepsSurvivors) {
  tw->RegisterScene("One", [](Scene& s) {
    s.CreateObject("Old").AddComponent<Recorder>("old");
    DontDestroyOnLoad(s.CreateObject("Keep"));
  });
  tw->RegisterScene("Two", [](Scene& s) { s.CreateObject("New").AddComponent<Recorder>("new"); });
  tw->LoadScene("One");
  tw.Step();
  // A Ref and not a plain pointer, since it must read as null once the old scene is freed.
  Ref<Recorder> old = tw->FindFirstObjectByType<Recorder>();
  ASSERT_TRUE(old);
  g_log.clear();
  tw->LoadScene("Two");
  tw.Step();
  // Disabling and destroying the old recorder, then waking and enabling the new one, make at least
  // four entries.
  ASSERT_GE(g_log.size(), 4u);
  EXPECT_EQ(g_log[0], "old.OnDisable");
  EXPECT_EQ(g_log[1], "old.OnDestroy");
  EXPECT_EQ(g_log[2], "new.Awake");
  EXPECT_FALSE(old) << "the old scene is freed before the new one is built";
  EXPECT_EQ(tw->objectCount(), 2u);  // "Keep" and "New"
  EXPECT_EQ(tw->activeScene().name(), "Two");
}

// Watchers of the run (its report) hear of every scene once it is built, reloads too.
class SceneWatch : public WorldModule {
 public:
  explicit SceneWatch(World&) {}
  void OnSceneLoaded(Scene& scene) override {
    // Looks for a Recorder during the callback: if it came before the builder had run, scene One
    // would be noted as empty.
    loaded.push_back(scene.name() + (FindFirstObjectByType<Recorder>() ? " built" : " empty"));
  }
  std::vector<std::string> loaded;
};

TEST_F(LifecycleTest, ModulesHearOfEveryBuiltSceneReloadsIncluded) {
  // Fetched before any load, so the module exists in time to hear of the first one.
  auto& watch = tw->GetModule<SceneWatch>();
  tw->RegisterScene("One", [](Scene& s) { s.CreateObject("Old").AddComponent<Recorder>("old"); });
  tw->RegisterScene("Two", [](Scene&) {});
  tw->LoadScene("One");
  tw.Step();
  tw->LoadScene("One");
  tw.Step();
  tw->LoadScene("Two");
  tw.Step();
  // No step follows, so this load is never applied and adds no fourth entry.
  tw->LoadScene("One");  // still pending
  EXPECT_EQ(watch.loaded, (std::vector<std::string>{"One built", "One built", "Two empty"}));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAndOnlyOnce) {
  tw.Create().AddComponent<Recorder>("r");
  tw.Step(3);
  auto starts = Only(".Start");
  auto updates = Only(".Update");
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_EQ(updates.size(), 3u);
  auto s = std::find(g_log.begin(), g_log.end(), "r.Start");
  auto u = std::find(g_log.begin(), g_log.end(), "r.Update");
  EXPECT_LT(s, u);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateGetsNoUpdateBeforeItsStart) {
  auto& spawner = tw.Create().AddComponent<Recorder>("spawner");
  bool spawned = false;
  // The flag limits this to one child, as the callback runs again in the second step.
  spawner.onUpdate = [&](Recorder& r) {
    if (spawned) return;
    spawned = true;
    r.world().CreateGameObject("child").AddComponent<Recorder>("child");
  };
  tw.Step();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "child.Awake"), 1) << "creation hooks run at once";
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "child.Update"), 0);
  // The child is awake by the time of the late walk but has not started, so that walk passes it by
  // too.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "child.LateUpdate"), 0);
  g_log.clear();
  tw.Step();
  auto s = std::find(g_log.begin(), g_log.end(), "child.Start");
  auto u = std::find(g_log.begin(), g_log.end(), "child.Update");
  // Without this check a missing Start would only show as a confusing comparison with the end of
  // the log.
  ASSERT_NE(s, g_log.end());
  EXPECT_LT(s, u);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
  tw.Create().AddComponent<Recorder>("r");
  tw.RunFor(1.0);
  // 60 frames of 1/60 s hold exactly 50 steps of 0.02 s.
  EXPECT_EQ(Only(".FixedUpdate").size(), 50u);
  EXPECT_FLOAT_EQ(tw.time(), 1.0f);
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnlyWhenActivated) {
  auto& go = tw.Create();
  // Switched off before the component is added, so AddComponent must not run Awake.
  go.SetActive(false);
  go.AddComponent<Recorder>("r");
  tw.Step();
  EXPECT_TRUE(g_log.empty());
  go.SetActive(true);
  // Both hooks ran inside SetActive, without a step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  go.SetActive(false);
  EXPECT_EQ(g_log.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
  auto& parent = tw.Create("parent");
  auto& child = tw->CreateGameObject("child", &parent.transform());
  child.AddComponent<Recorder>("c");
  tw.Step();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched, which is why switching the parent back on is enough to
  // enable it again.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(g_log.back(), "c.OnDisable");
  parent.SetActive(true);
  EXPECT_EQ(g_log.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, DestroyRunsHooksAtOnceAndFreesAtFrameEnd) {
  auto& go = tw.Create();
  auto& child = tw->CreateGameObject("child", &go.transform());
  Ref<Recorder> r = &go.AddComponent<Recorder>("r");
  Ref<Recorder> c = &child.AddComponent<Recorder>("c");
  tw.Step();
  g_log.clear();
  Destroy(go);
  // The object comes before its child, and on each one OnDisable comes before OnDestroy.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_TRUE(r) << "freed only at the end of the frame";
  // Until the frame ends the memory is still there, so code holding a Ref has to ask isDestroyed
  // to learn that the object is finished.
  EXPECT_TRUE(r->isDestroyed());
  g_log.clear();
  tw.Step();
  EXPECT_TRUE(g_log.empty()) << "a destroyed object gets no more callbacks";
  EXPECT_FALSE(r);
  EXPECT_FALSE(c);
}

TEST_F(LifecycleTest, DestroyDuringUpdateKeepsTheRestOfTheFrameSafe) {
  auto& a = tw.Create().AddComponent<Recorder>("a");
  Ref<Recorder> b = &tw.Create().AddComponent<Recorder>("b");
  // a was created first and so updates first: b is destroyed before its own turn in the same walk.
  a.onUpdate = [&](Recorder&) {
    if (b) Destroy(b->gameObject());
  };
  tw.Step();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.Update"), 0);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.LateUpdate"), 0);
  // The frame that destroyed it has ended, so it is freed.
  EXPECT_FALSE(b);
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenEnabled) {
  auto& r = tw.Create().AddComponent<Recorder>("r");
  // The component has already been through Awake and OnEnable here; only Start and the frame hooks
  // are still to come.
  r.SetEnabled(false);
  tw.Step(2);
  EXPECT_TRUE(Only(".Start").empty());
  EXPECT_TRUE(Only(".Update").empty());
  r.SetEnabled(true);
  // One step is enough for both Start and the first Update.
  tw.Step();
  EXPECT_EQ(Only(".Start").size(), 1u);
  EXPECT_EQ(Only(".Update").size(), 1u);
}

TEST_F(LifecycleTest, TemplatesBuildWholeTreesBeforeCreationHooks) {
  // The part gets its component before the root does, which is why the part also wakes first
  // below. The "recipe" entry stands ahead of every Awake because the hooks wait for the whole
  // recipe.
  auto tmpl = Template<Recorder>::Make("Thing", [](GameObject& root) {
    auto& child = root.world().CreateGameObject("part", &root.transform());
    child.AddComponent<Recorder>("part");
    g_log.push_back("recipe");
    root.AddComponent<Recorder>("root");
  });
  Recorder& made = Instantiate(tmpl, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
  // The result is the root's component, even though the part has one of the same type that was
  // added earlier.
  EXPECT_EQ(made.id, "root");
  EXPECT_EQ(g_log, (std::vector<std::string>{"recipe", "part.Awake", "part.OnEnable", "root.Awake",
                                             "root.OnEnable"}));
  EXPECT_EQ(made.transform().position(), Vector3(1, 2, 3));
  // The instance is an object of its own, not the template itself.
  EXPECT_NE(made.gameObject().InstanceId(), tmpl.InstanceId());
  Recorder& second = Instantiate(tmpl, Vector3(), Quaternion::identity());
  EXPECT_NE(second.gameObject().InstanceId(), made.gameObject().InstanceId());
}

TEST_F(LifecycleTest, InstantiatePosesBeforeCreationHooksAndEndsItsGroupWhenTheRecipeThrows) {
  auto posed =
      Template<PoseAtAwake>::Make("Posed", [](GameObject& root) { root.AddComponent<PoseAtAwake>(); });
  // Awake already saw the requested position, so the pose was applied before the creation hooks.
  EXPECT_EQ(Instantiate(posed, Vector3(4, 0, 2), Quaternion::identity()).seen, Vector3(4, 0, 2));

  g_log.clear();
  // Throws with a component already added, while its creation hooks are still held back.
  auto broken = Template<Recorder>::Make("Broken", [](GameObject& root) {
    root.AddComponent<Recorder>("half");
    throw std::runtime_error("recipe broke");
  });
  EXPECT_THROW(Instantiate(broken, Vector3(), Quaternion::identity()), std::runtime_error);
  // The form without a pose must end its group in the same way.
  EXPECT_THROW(Instantiate(broken, nullptr), std::runtime_error);
  tw.Create("later").AddComponent<Recorder>("later");
  // Each failed call leaves one half-built object that wakes. Had a group stayed open,
  // "later.Awake" would be missing.
  EXPECT_EQ(Only(".Awake"), (std::vector<std::string>{"half.Awake", "half.Awake", "later.Awake"}))
      << "what the recipe made still wakes, and later objects are no longer held back";
}

TEST_F(LifecycleTest, FindFirstActiveComponentOfAType) {
  auto& off = tw.Create();
  // Created first and then switched off, so a search that ignored the active state would return
  // this one.
  off.AddComponent<Recorder>("off");
  off.SetActive(false);
  tw.Create().AddComponent<Recorder>("on");
  Recorder* found = FindFirstObjectByType<Recorder>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->id, "on");
}

// Types that override one frame hook each; the world walks only the components of each hook.
class FixedOnly : public Component {
 public:
  explicit FixedOnly(std::string id) : id(std::move(id)) {}
  std::string id;

 protected:
  void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
};
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(std::string id) : id(std::move(id)) {}
  std::string id;
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    g_log.push_back(id + ".Update");
    if (onUpdate) onUpdate();
  }
};
// Its hook is public: an override all the same.
class LateOnly : public Component {
 public:
  explicit LateOnly(std::string id) : id(std::move(id)) {}
  std::string id;
  void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
};
class Quiet : public Component {};
class LateThroughBase : public LateOnly {
 public:
  LateThroughBase() : LateOnly("base") {}
};
class HidesUpdate : public Component {
  using Component::Update;  // inaccessible: counted as an override, which costs a call and skips none
};

// The mask comes from the type alone, at compile time, and decides which frame walks a component
// joins. An inherited override counts as well: LateThroughBase has the same mask as LateOnly.
static_assert(FrameHooks::Of<Quiet>() == 0);
static_assert(FrameHooks::Of<FixedOnly>() == kFixedUpdateHook);
static_assert(FrameHooks::Of<UpdateOnly>() == kUpdateHook);
static_assert(FrameHooks::Of<LateOnly>() == kLateUpdateHook);
static_assert(FrameHooks::Of<LateThroughBase>() == kLateUpdateHook);
static_assert(FrameHooks::Of<HidesUpdate>() == kUpdateHook);
static_assert(FrameHooks::Of<Recorder>() == kAllFrameHooks);

TEST_F(LifecycleTest, FrameHooksRunInCreationOrderAcrossTypesAndSeeChangesMadeDuringTheStep) {
  auto& a = tw.Create().AddComponent<Recorder>("a");
  auto& u = tw.Create().AddComponent<UpdateOnly>("u");
  tw.Create().AddComponent<Quiet>();
  tw.Create().AddComponent<FixedOnly>("f");
  auto& l = tw.Create().AddComponent<LateOnly>("l");
  auto& b = tw.Create().AddComponent<Recorder>("b");
  // One frame adds 1/60 s, about 0.0167, less than a fixed step of 0.02. Two add about 0.0333,
  // enough for one step.
  tw.Step(2);  // the second frame holds the first fixed step
  // Picks the frame hooks out of the log. Passing false drops the fixed steps, whose presence in a
  // given frame depends on the time accumulated so far.
  auto hooks = [&](bool fixed = true) {
    std::vector<std::string> out;
    for (auto& e : g_log)
      if (e.ends_with("Update") && (fixed || !e.ends_with("FixedUpdate"))) out.push_back(e);
    return out;
  };
  // Within a hook the order is that of creation, whatever the type. The fixed step of the second
  // frame comes before that frame's Update walk, and the component without hooks appears nowhere.
  EXPECT_EQ(hooks(), (std::vector<std::string>{"a.Update", "u.Update", "b.Update", "a.LateUpdate",
                                               "l.LateUpdate", "b.LateUpdate", "a.FixedUpdate",
                                               "f.FixedUpdate", "b.FixedUpdate", "a.Update", "u.Update",
                                               "b.Update", "a.LateUpdate", "l.LateUpdate", "b.LateUpdate"}));

  // During Update: a later component disabled misses the rest of the step; one enabled again after
  // it had started runs the rest; one created waits for its Start.
  l.SetEnabled(false);
  // Runs once, as it clears itself. That has to be the last statement, because the assignment
  // destroys the lambda while it is running.
  u.onUpdate = [&] {
    b.SetEnabled(false);
    l.SetEnabled(true);
    a.world().CreateGameObject("late").AddComponent<LateOnly>("new");
    u.onUpdate = nullptr;
  };
  g_log.clear();
  tw.Step();
  // b was disabled before its turn and gets neither hook. l had started in an earlier frame, so it
  // joins this frame's late walk. The new component has not started yet.
  EXPECT_EQ(hooks(false), (std::vector<std::string>{"a.Update", "u.Update", "a.LateUpdate", "l.LateUpdate"}));
  g_log.clear();
  tw.Step();
  // The new component has now started and comes last, being the youngest; b is still disabled.
  EXPECT_EQ(hooks(false), (std::vector<std::string>{"a.Update", "u.Update", "a.LateUpdate", "l.LateUpdate",
                                                    "new.LateUpdate"}));
}

// Idles its hooks when told, as a component with nothing to do until its own event would.
class Idler : public Component {
 public:
  explicit Idler(std::string id) : id(std::move(id)) {}
  std::string id;
  // Lets a test idle and wake the hooks from outside; the arguments are masks that may combine
  // several hooks.
  void Idle(uint8_t hooks) { IdleFrameHooks(hooks); }
  void Wake(uint8_t hooks) { WakeFrameHooks(hooks); }
  using Component::frameHooksIdle;

 protected:
  void Update() override { g_log.push_back(id + ".Update"); }
  void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
};

TEST_F(LifecycleTest, IdleHooksArePassedByAndAWokenHookRunsInItsPlace) {
  auto& a = tw.Create().AddComponent<Recorder>("a");
  auto& idler = tw.Create().AddComponent<Idler>("i");
  tw.Create().AddComponent<Recorder>("b");
  tw.Step();
  // Returns the Update and LateUpdate entries since the last call and empties the log, so each
  // call covers just the steps in between.
  auto frames = [&] {
    std::vector<std::string> out;
    for (auto& e : g_log)
      if (e.ends_with("Update") && !e.ends_with("FixedUpdate")) out.push_back(e);
    g_log.clear();
    return out;
  };
  // Discards the first frame, which ran before anything was idled.
  frames();

  idler.Idle(kUpdateHook | kFixedUpdateHook);  // a hook the type lacks is ignored
  EXPECT_TRUE(idler.frameHooksIdle(kUpdateHook));
  EXPECT_FALSE(idler.frameHooksIdle(kLateUpdateHook));
  tw.Step();
  // Only the idled hook is gone: i.LateUpdate still runs in its place between a and b.
  EXPECT_EQ(frames(), (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "i.LateUpdate",
                                                "b.LateUpdate"}));

  // Woken by an earlier component in the same walk: it runs there, before b.
  a.onUpdate = [&](Recorder&) { idler.Wake(kUpdateHook); };
  tw.Step();
  EXPECT_EQ(frames(), (std::vector<std::string>{"a.Update", "i.Update", "b.Update", "a.LateUpdate",
                                                "i.LateUpdate", "b.LateUpdate"}));

  // The walks close up behind a freed component; idling still finds the idler's own place.
  a.onUpdate = nullptr;
  // Destroyed between frames, so the component is freed at the end of the next step; that frame's
  // entries are then thrown away.
  Destroy(a.gameObject());
  tw.Step();
  frames();
  // a stood ahead of the idler, so the idler's place in the walks has moved. A stale position
  // would idle b instead.
  idler.Idle(kUpdateHook | kLateUpdateHook);
  tw.Step();
  EXPECT_EQ(frames(), (std::vector<std::string>{"b.Update", "b.LateUpdate"}));
  idler.Wake(kLateUpdateHook);
  tw.Step();
  // Woken, the late hook comes before b again, by creation order and not by the order of waking,
  // while Update stays idle.
  EXPECT_EQ(frames(), (std::vector<std::string>{"b.Update", "i.LateUpdate", "b.LateUpdate"}));
}

// Not related to Component, so a Ref to it has to learn that the object was freed without help
// from the interface type.
struct IThing {
  virtual ~IThing() = default;
  virtual int Value() = 0;
};
// The interface is the second base, so a pointer to it differs from the pointer to the component.
class Thing : public Component, public IThing {
 public:
  int Value() override { return 7; }
};

TEST_F(LifecycleTest, RefsToInterfacesReadNullOnceFreed) {
  auto& go = tw.Create();
  go.AddComponent<Thing>();
  Ref<IThing> thing = go.GetComponent<IThing>();
  ASSERT_TRUE(thing);
  EXPECT_EQ(thing->Value(), 7);
  Destroy(go);
  // Destroy alone leaves the memory in place; the Ref turns null when this step ends.
  tw.Step();
  EXPECT_FALSE(thing);
  EXPECT_EQ(thing.get(), nullptr);
}

}  // namespace
