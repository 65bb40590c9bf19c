/*
 * Tests the scene component that owns the start, the frames and the end of a core. Each test
 * builds a boot object in a test world with a core assigned, then drives the world by stepping
 * frames, loading a scene or sending pause and quit notices. What reached the core is read from
 * its state, its clock session and the number of saves asked of a handler.
 */
#include "framework/core/CoreBehaviour.h"

#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "platform/engine/Ref.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Korvelsoft;

namespace {

// Reports itself dirty at all times, so each save pass asks it for text and `saves` counts the
// passes.
class CountingHandler : public ISaveDataHandler {
 public:
  std::string SaveDataKey() const override { return "Counting"; }
  int32_t SaveDataVersion() const override { return 1; }
  bool IsDirtySaveData() const override { return true; }
  void SetIsDirtySaveData(bool) override {}
  void CreateNewSaveData() override {}
  std::optional<std::string> GetSaveData() override {
    ++saves;
    return std::string("x");
  }
  void LoadSaveDataWrapper(const SaveDataWrapper&) override {}
  void ReloadSaveDataWrapper(const SaveDataWrapper*) override {}
  int saves = 0;
};

class CoreBehaviourTest : public testing::Test {
 protected:
  CoreBehaviourTest() {
    Engine::Debug::SetQuiet(true);
    core->save.secure.encrypted = false;
  }
  ~CoreBehaviourTest() override {
    // The core goes first, so that whatever it logs while closing is still kept quiet.
    core.reset();
    Engine::Debug::SetQuiet(false);
  }
  // As a scene builds it: the field is set before the creation hooks run.
  CoreBehaviour& AddBehaviour(Core* asset, Engine::Transform* parent = nullptr) {
    tw->BeginConstruction();
    auto& b = tw->CreateGameObject("Boot", parent).AddComponent<CoreBehaviour>();
    b.core = asset;
    tw->EndConstruction();
    return b;
  }

  // Declared before `scope`, which is built from it; members are initialized in the order of
  // declaration.
  std::shared_ptr<Engine::MemoryPreferenceStore> store = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope scope{store};
  Engine::Debug::Capture log;
  Pitfray::Testing::TestWorld tw;
  std::unique_ptr<Core> core = std::make_unique<Core>();
};

TEST_F(CoreBehaviourTest, WithoutACoreAssetNothingStarts) {
  AddBehaviour(nullptr);
  tw.Step(3);
  // One error for three frames: the missing core is reported once, not on each step.
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("No Core asset"));
  EXPECT_EQ(Core::Instance(), nullptr);
}

TEST_F(CoreBehaviourTest, StartsTheCoreAtCreationAndSurvivesSceneLoads) {
  Engine::GameObject& parent = tw.Create("Parent");
  Engine::GameObject& boot = AddBehaviour(core.get(), &parent.transform()).gameObject();
  Engine::Ref<Engine::GameObject> bootRef(&boot), parentRef(&parent);
  EXPECT_TRUE(core->IsInitialized());
  // The boot object has left its parent. Loading a scene destroys the parent, and a child would go
  // with it.
  EXPECT_EQ(boot.transform().parent(), nullptr);

  tw->RegisterScene("Next", [](Engine::Scene&) {});
  tw->LoadScene("Next");
  tw.Step(2);
  EXPECT_FALSE(parentRef);
  ASSERT_TRUE(bootRef);
  EXPECT_TRUE(boot.activeInHierarchy());
  EXPECT_TRUE(core->IsInitialized());
}

TEST_F(CoreBehaviourTest, ASecondBootObjectRemovesItself) {
  AddBehaviour(core.get());
  Core other;
  auto& second = AddBehaviour(&other);
  Engine::Ref<Engine::GameObject> ref(&second.gameObject());
  // The removal takes effect in the next step, so the reference is checked after it.
  tw.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(other.State(), InitializationState::NotInitialized);
  EXPECT_EQ(Core::Instance(), core.get());
}

TEST_F(CoreBehaviourTest, ForwardsFramesPauseAndQuit) {
  CountingHandler handler;
  core->save.RegisterSaveGameHandler(handler);
  AddBehaviour(core.get());
  // Every frame runs the auto-save check: the first save comes 120 s after start-up.
  tw.RunFor(119.9);
  EXPECT_EQ(handler.saves, 0);
  // 119.9 s and 0.2 s make 120.1 s, just past the first auto-save.
  tw.RunFor(0.2);
  EXPECT_EQ(handler.saves, 1);

  tw->NotifyApplicationPause(true);
  // A pause saves at once and ends the clock session; the resume below opens a new one without
  // saving, which is why quitting brings the count to 3.
  EXPECT_EQ(handler.saves, 2);
  EXPECT_FALSE(core->clock.inSession());
  tw->NotifyApplicationPause(false);
  EXPECT_TRUE(core->clock.inSession());

  tw->NotifyApplicationQuit();
  EXPECT_EQ(handler.saves, 3);
  EXPECT_EQ(core->State(), InitializationState::ShutDown);
  EXPECT_EQ(Core::Instance(), nullptr);
}

}  // namespace
