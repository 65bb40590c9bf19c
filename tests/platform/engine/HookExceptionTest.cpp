/*
 * Throws from the places where the engine calls game code, one table row at a time, and checks
 * that the frame survives. Each row gets its own log capture and world, a Thrower set to throw at
 * one site, and a Counter created after it. After three frames the first log line must match the
 * row, the Counter must have missed no update, and no routine may be left running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// Whatever game code throws, std::exception or not, is logged and the frame goes on.
enum class Site { Update, Awake, SceneBuilder, ApplicationPause, RoutineBody, RoutineCondition };

// Throws only in the hook that site names, so site and toss must be set before that hook runs.
class Thrower : public Component {
 public:
  Site site = Site::Update;
  std::function<void()> toss;
  int updates = 0;

  // Waits a frame first, so the throw happens when the world resumes the routine and not inside
  // StartRoutine.
  Routine Body() {
    co_await NextFrame();
    toss();
  }
  // Here the condition throws while the world polls it, not the routine's own code.
  Routine Condition() {
    co_await WaitUntil([this] {
      toss();
      return true;
    });
  }

 protected:
  // Also checks toss, because calling an empty std::function would itself throw.
  void Awake() override {
    if (site == Site::Awake && toss) toss();
  }
  void Start() override {
    if (site == Site::RoutineBody) StartRoutine(Body());
    if (site == Site::RoutineCondition) StartRoutine(Condition());
  }
  void Update() override {
    ++updates;
    if (site == Site::Update) toss();
  }
  void OnApplicationPause(bool) override {
    if (site == Site::ApplicationPause) toss();
  }
};

class Counter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

struct Case {
  const char* name;
  Site site;
  bool standard;       // a std::exception, or a bare int
  const char* logged;  // what the engine logger writes
};

TEST(HookExceptionTest, EveryHookSiteLogsWhatItThrowsAndTheFrameGoesOn) {
  const Case cases[] = {
      {"update", Site::Update, true, "Engine: broke"},
      {"update, non-standard", Site::Update, false, "Engine: unknown exception"},
      {"awake", Site::Awake, true, "Engine: broke"},
      {"scene builder", Site::SceneBuilder, true, "Engine: broke"},
      {"scene builder, non-standard", Site::SceneBuilder, false,
       "Engine: unknown exception in a scene builder"},
      {"application pause, non-standard", Site::ApplicationPause, false, "Engine: unknown exception"},
      {"routine body", Site::RoutineBody, true, "Engine: broke"},
      {"routine body, non-standard", Site::RoutineBody, false, "Engine: unknown exception in a routine"},
      {"routine condition", Site::RoutineCondition, true, "Engine: broke"},
      {"routine condition, non-standard", Site::RoutineCondition, false,
       "Engine: unknown exception in a routine condition"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made before the world, so it also catches what is logged during creation.
    Debug::Capture capture;
    TestWorld tw;
    std::function<void()> toss = c.standard ? std::function<void()>([] { throw std::runtime_error("broke"); })
                                            : std::function<void()>([] { throw 7; });
    // Builds into the scene when given one, otherwise straight into the world. For the scene
    // builder site it throws after the object is complete.
    auto build = [&](Scene* scene) {
      GameObject& go = scene ? scene->CreateObject("thrower") : tw.Create("thrower");
      auto& t = go.AddComponent<Thrower>();
      t.site = c.site;
      t.toss = toss;
      if (c.site == Site::SceneBuilder) toss();
    };
    if (c.site == Site::SceneBuilder) {
      tw->RegisterScene("Broken", [&](Scene& s) { build(&s); });
      // The load is only requested here; the builder runs, and throws, in the first step below.
      tw->LoadScene("Broken");
    } else {
      World::ConstructionScope group(tw.world());  // Awake waits until the fields are set
      build(nullptr);
    }
    // Created after the Thrower where that is built directly, so its Update follows the one that
    // throws.
    Counter* after = &tw.Create("after").AddComponent<Counter>();
    tw->DontDestroyOnLoad(after->gameObject());  // outlives the scene load

    ASSERT_NO_THROW(tw.Step(3));
    // Sent after the three frames, as stepping alone does not call this hook.
    if (c.site == Site::ApplicationPause) {
      ASSERT_NO_THROW(tw->NotifyApplicationPause(true));
    }

    ASSERT_FALSE(capture.written().empty());
    // Only the first line is compared, because a site such as Update can throw again in later
    // frames.
    EXPECT_EQ(capture.written()[0], c.logged);
    EXPECT_EQ(after->updates, 3) << "the rest of the frame still runs";
    EXPECT_EQ(tw->routineCount(), 0u) << "a routine that threw is over";
  }
}

}  // namespace
