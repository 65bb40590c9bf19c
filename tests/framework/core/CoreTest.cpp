/*
 * Drives Core through start-up, lookup, pause, restart, quit and shutdown, and checks the order of
 * its steps. Fake services, a save handler and a listener report what happens to them into one
 * event list, reached through a global pointer that the fixture sets. The fixture also swaps the
 * preferences for an in-memory store, captures the log and configures saving without encryption.
 * Since the current instance, the start-up callbacks, the platform and the log settings are shared
 * by the whole process, they have to be put back between tests. Services are mostly stack objects
 * handed over without ownership, which lets tests read their counters directly.
 */
#include "framework/core/Core.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/persistence/SaveDataWrapper.h"
#include "platform/engine/Application.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Korvelsoft;

namespace {

// Points at the event list of the running fixture without owning it. It is null outside a test,
// and events are then dropped.
std::vector<std::string>* g_events = nullptr;
void Event(const std::string& e) {
  if (g_events) g_events->push_back(e);
}

class CountingService : public IKorvelService {
 public:
  explicit CountingService(std::string name = "service") : name(std::move(name)) {}
  void Initialize() override {
    ++initializations;
    Event(name + ".Initialize");
  }
  void Disable() override {
    ++disables;
    Event(name + ".Disable");
  }
  // Derived from the counter, so it stays true after Disable.
  bool IsInitialized() const override { return initializations > 0; }
  std::string name;
  int initializations = 0;
  int disables = 0;
};

class UpdatableService : public CountingService, public IUpdatable, public IRestartable {
 public:
  UpdatableService() : CountingService("updatable") {}
  // Leaves no event, unlike Restart, so updates are checked through the counter alone.
  void Update() override { ++updates; }
  void Restart() override {
    ++restarts;
    Event("updatable.Restart");
  }
  int updates = 0;
  int restarts = 0;
};

// The text thrown here is expected back as the inner error when start-up fails.
class FailingService : public IKorvelService {
 public:
  void Initialize() override { throw std::runtime_error("no settings"); }
  void Disable() override {}
  bool IsInitialized() const override { return false; }
};

// Makes a new service per call.
template <class S>
class NewServiceCreator : public ServiceCreator {
 public:
  std::shared_ptr<IKorvelService> CreateService() override {
    ++calls;
    return std::make_shared<S>();
  }
  int calls = 0;
};

// Is its own service.
class SelfService : public ServiceCreator, public CountingService {
 public:
  SelfService() : CountingService("self") {}
  std::shared_ptr<IKorvelService> CreateService() override {
    ++calls;
    // The test owns this object on its stack, so the returned pointer must not delete it. Repeated
    // calls hand out the same address, which is how the registry can recognise a duplicate.
    return NonOwning(*this);
  }
  int calls = 0;
};

// A save section that records what the manager does with it.
class RecordingHandler : public ISaveDataHandler {
 public:
  std::string SaveDataKey() const override { return "Recording"; }
  int32_t SaveDataVersion() const override { return 1; }
  // Stays dirty whatever the setter is told, so a save cannot pass this section over as unchanged.
  bool IsDirtySaveData() const override { return true; }
  void SetIsDirtySaveData(bool) override {}
  void CreateNewSaveData() override { Event("handler.CreateNew"); }
  std::optional<std::string> GetSaveData() override {
    // Counted before the throw, so a failed attempt shows up in the counter as well.
    ++saves;
    if (throwOnSave) throw std::runtime_error("disk on fire");
    return std::string("payload");
  }
  void LoadSaveDataWrapper(const SaveDataWrapper&) override { Event("handler.Load"); }
  void ReloadSaveDataWrapper(const SaveDataWrapper* loaded) override {
    // Records whether saving is enabled at the moment of the reload. Core::Instance() must be set
    // by then, as it is dereferenced unchecked.
    Event(std::string("handler.Reload, saving ") + (Core::Instance()->save.EnableSaveGame() ? "on" : "off"));
  }
  int saves = 0;
  bool throwOnSave = false;
};

// Registers the handler from its Initialize, as services with save sections do.
class SavingService : public ServiceCreator, public CountingService {
 public:
  SavingService() : CountingService("saving") {}
  std::shared_ptr<IKorvelService> CreateService() override { return NonOwning(*this); }
  void Initialize() override {
    // The base call comes first so that the event is logged before registration. Registration goes
    // through Core::Instance(), so the instance has to be in place before services are
    // initialized.
    CountingService::Initialize();
    Core::Instance()->save.RegisterSaveGameHandler(handler);
  }
  RecordingHandler handler;
};

class RecordingListener : public CoreInitialized::CoreInitializedEventListener {
 public:
  void OnInitialize(Core& core) override {
    Event(std::string("listener, state ") + std::to_string(static_cast<int>(core.State())));
  }
};

class CoreTest : public testing::Test {
 protected:
  CoreTest() {
    g_events = &events;
    Engine::Debug::SetQuiet(true);
    // The callback list is static, so entries from an earlier test would otherwise run in this
    // one.
    Core::ClearOnInitialized();
    SecureStorageSettings storage;
    // Without encryption the storage can be configured with no keys.
    storage.encrypted = false;
    core->save.Configure(storage, 120.0f);
  }
  ~CoreTest() override {
    // The core goes first, while the event list, store and platform it may use are still there.
    // g_events is cleared last because the vector it points to is destroyed right after this body.
    core.reset();
    Core::ClearOnInitialized();
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    Engine::Debug::SetQuiet(false);
    g_events = nullptr;
  }
  // Flushes of the store stand for slot writes. Tests compare against an earlier reading, since
  // start-up may flush as well.
  int SlotWrites() { return store->FlushCount(); }

  std::vector<std::string> events;
  std::shared_ptr<Engine::MemoryPreferenceStore> store = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope scope{store};
  Engine::Debug::Capture log;
  // Declared last, so the core is created after the in-memory store and the log capture are in
  // place.
  std::unique_ptr<Core> core = std::make_unique<Core>();
};

TEST_F(CoreTest, InitializeRunsItsStepsInOrder) {
  NewServiceCreator<CountingService> creator;
  SavingService saving;
  RecordingListener listener;
  core->serviceCreators = {&creator, &saving};
  core->onInitialize = {&listener};
  auto injected = std::make_shared<CountingService>("injected");
  // Runs inside Initialize, when the registry already exists, so this AddService is accepted while
  // the early one below is refused.
  core->InjectServices.Add([&] {
    Event("inject");
    core->AddService(injected);
  });
  Core::OnInitialized([&] { Event("callback, state " + std::to_string(static_cast<int>(core->State()))); });

  EXPECT_EQ(Core::Instance(), nullptr);
  core->AddService(std::make_shared<CountingService>("too early"));  // no registry yet: refused
  EXPECT_TRUE(log.Contains("Core has not been initialized!"));
  core->Initialize();

  // Injection happens before the first service is initialized, yet the injected service is
  // initialized after those from the creators. The save section comes last, after listeners and
  // callbacks, and gets CreateNew rather than Load because the store is empty.
  const std::vector<std::string> expected = {"inject",
                                             "service.Initialize",
                                             "saving.Initialize",
                                             "injected.Initialize",
                                             "listener, state 1",
                                             "callback, state 1",
                                             "handler.CreateNew"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(core->State(), InitializationState::Initialized);
  EXPECT_EQ(Core::Instance(), core.get());
  EXPECT_TRUE(core->save.EnableSaveGame());
  EXPECT_TRUE(core->clock.inSession());
  EXPECT_EQ(Core::GetService<SavingService>(), &saving);
}

// Covers a callback that is kept, one that is removed in time and one added after start-up. A
// restart does not run them again.
TEST_F(CoreTest, OnInitializedRunsOnceWhetherSubscribedBeforeOrAfter) {
  int before = 0, after = 0, removed = 0;
  Core::OnInitialized([&] { ++before; });
  auto id = Core::OnInitialized([&] { ++removed; });
  EXPECT_TRUE(Core::RemoveOnInitialized(id));
  core->Initialize();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(removed, 0);

  EXPECT_EQ(Core::OnInitialized([&] { ++after; }), 0u);  // ran at once, not kept
  EXPECT_EQ(after, 1);
  Core::Restart();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
}

// Walks through three different failures: no instance at all, an instance whose registry is still
// being built, and a finished registry without the requested type. Each one logs its own message
// and yields null.
TEST_F(CoreTest, GetServiceFailuresAreLoggedAndYieldNone) {
  EXPECT_EQ(Core::GetService<CountingService>(), nullptr);
  EXPECT_TRUE(log.Contains("Core instance could not be found!"));

  // A creator asking for a service while the registry is being built.
  struct AskingCreator : ServiceCreator {
    std::shared_ptr<IKorvelService> CreateService() override {
      Core::GetService<CountingService>();
      return std::make_shared<CountingService>();
    }
  } asking;
  core->serviceCreators = {&asking};
  core->Initialize();
  EXPECT_TRUE(log.Contains("Core has not been initialized!"));

  // The registry does hold a CountingService, but a base class object does not satisfy a request
  // for the derived type.
  EXPECT_EQ(Core::GetService<UpdatableService>(), nullptr);
  EXPECT_TRUE(log.Contains("Service of type UpdatableService could not be found!"));
  EXPECT_EQ(log.traced().back().prefix, "[PITFRAY][Core]");
}

TEST_F(CoreTest, TwoMatchingServicesAreAUsageError) {
  NewServiceCreator<CountingService> creator;
  // The creator returns a new object per call, so listing it twice registers two services of one
  // type. Start-up accepts that; the ambiguity surfaces at lookup, as an exception instead of a
  // log entry.
  core->serviceCreators = {&creator, &creator};
  core->Initialize();
  EXPECT_EQ(creator.calls, 2);
  EXPECT_EQ(core->services->services().size(), 2u);
  EXPECT_THROW(Core::GetService<CountingService>(), std::logic_error);
}

TEST_F(CoreTest, AServiceThatIsItsOwnCreatorIsRegisteredOnce) {
  SelfService self;
  core->serviceCreators = {&self, &self};
  core->Initialize();
  // Both calls are made, but they return the same object, so it is registered and initialized
  // once.
  EXPECT_EQ(self.calls, 2);
  ASSERT_EQ(core->services->services().size(), 1u);
  EXPECT_EQ(self.initializations, 1);
  EXPECT_EQ(Core::GetService<SelfService>(), &self);
}

TEST_F(CoreTest, AFailingServiceStopsStartUp) {
  NewServiceCreator<FailingService> failing;
  NewServiceCreator<CountingService> later;
  // The failing service comes first, so the one behind it must be left uninitialized.
  core->serviceCreators = {&failing, &later};
  try {
    core->Initialize();
    FAIL() << "start-up went on";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Core Service failed to initialize: FailingService");
    try {
      // Rethrows the original exception if one is nested and simply returns if not, in which case
      // the FAIL below is reached.
      std::rethrow_if_nested(e);
      FAIL() << "no inner error";
    } catch (const std::runtime_error& inner) {
      EXPECT_STREQ(inner.what(), "no settings");
    }
  }
  // A failed start-up is not rolled back: the state stays at Initializing and lookup works,
  // because the registry was filled before the first service was initialized. Saving remains off.
  EXPECT_EQ(core->State(), InitializationState::Initializing);
  EXPECT_EQ(Core::GetService<CountingService>()->initializations, 0);
  EXPECT_FALSE(core->save.EnableSaveGame());
}

// Two separate guards are checked. While the instance exists a second call is refused for that
// reason; after Shutdown there is no instance, and the state of the core itself refuses the call.
TEST_F(CoreTest, RepeatedInitializeIsRefused) {
  core->Initialize();
  core->Initialize();
  EXPECT_TRUE(log.Contains("Core already exists!"));
  EXPECT_EQ(core->State(), InitializationState::Initialized);

  core->Shutdown();
  core->Initialize();
  EXPECT_TRUE(log.Contains("Core has already been initialized!"));
  EXPECT_EQ(core->State(), InitializationState::ShutDown);
  EXPECT_EQ(Core::Instance(), nullptr);
}

TEST_F(CoreTest, ShutdownDisablesServicesAndLeavesNoInstance) {
  NewServiceCreator<CountingService> creator;
  core->serviceCreators = {&creator};
  core->Initialize();
  // Fetched before Shutdown because lookup yields null afterwards. The creator keeps no copy, so
  // reading the counter later relies on the core still holding the service.
  auto* service = Core::GetService<CountingService>();
  core->Shutdown();
  EXPECT_EQ(service->disables, 1);
  EXPECT_FALSE(core->clock.inSession());
  EXPECT_EQ(core->State(), InitializationState::ShutDown);
  EXPECT_EQ(Core::GetService<CountingService>(), nullptr);
  EXPECT_TRUE(log.Contains("Core instance could not be found!"));
}

TEST_F(CoreTest, StackTraceVerbosityOfTheRunningPlatformIsApplied) {
  using Engine::StackTraceLogType;
  struct Case {
    Engine::RuntimePlatform platform;
    StackTraceLogType expected;
  };
  core->androidStackTraceVerbosity = {StackTraceLogType::Full, StackTraceLogType::Full,
                                      StackTraceLogType::Full, StackTraceLogType::Full,
                                      StackTraceLogType::Full};
  core->iosStackTraceVerbosity = {StackTraceLogType::None, StackTraceLogType::None, StackTraceLogType::None,
                                  StackTraceLogType::None, StackTraceLogType::None};
  // The editor record differs per type, to see each reaches its own log type.
  core->editorStackTraceVerbosity = {StackTraceLogType::None, StackTraceLogType::ScriptOnly,
                                     StackTraceLogType::Full, StackTraceLogType::None,
                                     StackTraceLogType::Full};
  // The mobile records use one value throughout, so a single expectation covers all five log
  // types.
  for (Case c : {Case{Engine::RuntimePlatform::Android, StackTraceLogType::Full},
                 Case{Engine::RuntimePlatform::IPhonePlayer, StackTraceLogType::None}}) {
    Engine::Application::SetPlatform(c.platform);
    core->ApplyStackTraceVerbosity();
    for (auto type : {Engine::LogType::Log, Engine::LogType::Warning, Engine::LogType::Error,
                      Engine::LogType::Assert, Engine::LogType::Exception})
      EXPECT_EQ(Engine::Debug::GetStackTraceLogType(type), c.expected);
  }
  // The Linux player takes its values from the editor record.
  Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
  core->Initialize();  // applies it too
  EXPECT_EQ(Engine::Debug::GetStackTraceLogType(Engine::LogType::Log), StackTraceLogType::None);
  EXPECT_EQ(Engine::Debug::GetStackTraceLogType(Engine::LogType::Warning), StackTraceLogType::ScriptOnly);
  EXPECT_EQ(Engine::Debug::GetStackTraceLogType(Engine::LogType::Error), StackTraceLogType::Full);
  EXPECT_EQ(Engine::Debug::GetStackTraceLogType(Engine::LogType::Assert), StackTraceLogType::None);
  EXPECT_EQ(Engine::Debug::GetStackTraceLogType(Engine::LogType::Exception), StackTraceLogType::Full);
  // The log types are process-wide, so default values are applied again to keep this test's
  // settings from reaching later ones.
  core->editorStackTraceVerbosity = {};
  core->ApplyStackTraceVerbosity();
}

TEST_F(CoreTest, PauseSavesAndEndsTheSessionResumeOnlyStartsOne) {
  SavingService saving;
  core->serviceCreators = {&saving};
  core->Initialize();
  // Both readings are taken after start-up, which already began a session and may have flushed the
  // store.
  const int writes = SlotWrites();
  const int sessions = core->clock.sessionCount();

  EXPECT_EQ(store->CheckpointCount(), 0);
  core->OnPause(true);
  EXPECT_EQ(saving.handler.saves, 1);
  EXPECT_GT(SlotWrites(), writes);
  // A paused application may be killed: its saves go into the store's main file.
  EXPECT_EQ(store->CheckpointCount(), 1);
  EXPECT_FALSE(core->clock.inSession());
  EXPECT_TRUE(log.Contains("OnApplicationPause: True"));

  // A new baseline, so the checks below show that resuming adds no save, flush or checkpoint, just
  // one more session.
  const int afterPause = SlotWrites();
  core->OnPause(false);
  EXPECT_EQ(saving.handler.saves, 1);
  EXPECT_EQ(SlotWrites(), afterPause);
  EXPECT_EQ(store->CheckpointCount(), 1);
  EXPECT_TRUE(core->clock.inSession());
  EXPECT_EQ(core->clock.sessionCount(), sessions + 1);
}

TEST_F(CoreTest, QuitSavesAndShutsDownEvenWhenTheSaveFails) {
  SavingService saving;
  core->serviceCreators = {&saving};
  core->Initialize();
  core->OnQuit();
  EXPECT_EQ(saving.handler.saves, 1);
  EXPECT_EQ(store->CheckpointCount(), 1);
  EXPECT_EQ(core->State(), InitializationState::ShutDown);

  // A second core can start although the first object still exists, because quitting has cleared
  // the current instance. The fixture configured storage for its own core, so this one needs its
  // own call.
  auto second = std::make_unique<Core>();
  SavingService failing;
  failing.handler.throwOnSave = true;
  second->serviceCreators = {&failing};
  SecureStorageSettings plain;
  plain.encrypted = false;
  second->save.Configure(plain, 120.0f);
  second->Initialize();
  second->OnQuit();
  // The save error is logged once and does not leave OnQuit; the shutdown still completes and
  // disables the service.
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
  EXPECT_TRUE(log.ContainsSubstring("disk on fire"));
  EXPECT_EQ(second->State(), InitializationState::ShutDown);
  EXPECT_EQ(failing.disables, 1);
}

TEST_F(CoreTest, RestartReloadsWithSavingOff) {
  auto restartable = std::make_shared<UpdatableService>();
  SavingService saving;
  // Hands out a service that the test also holds, so its counters can be read and its restart
  // observed.
  struct Holder : ServiceCreator {
    std::shared_ptr<IKorvelService> service;
    std::shared_ptr<IKorvelService> CreateService() override { return service; }
  } holder;
  holder.service = restartable;
  core->serviceCreators = {&holder, &saving};
  core->Initialize();
  core->OnUpdate();
  EXPECT_EQ(restartable->updates, 1);
  // Drops the start-up events, so the comparison below sees what Restart itself causes.
  events.clear();
  const int sessions = core->clock.sessionCount();

  Core::Restart();
  // Services restart before save data is reloaded. Saving is off during the reload and on again
  // once Restart returns. The saving service adds no event of its own because it does not
  // implement IRestartable.
  const std::vector<std::string> expected = {"updatable.Restart", "handler.Reload, saving off"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(core->clock.sessionCount(), sessions + 1);
  EXPECT_TRUE(core->save.EnableSaveGame());
  EXPECT_EQ(core->State(), InitializationState::Initialized);
}

TEST_F(CoreTest, ClearSaveAndQuitLeavesNoSaveBehind) {
  SavingService saving;
  core->serviceCreators = {&saving};
  core->Initialize();
  ASSERT_TRUE(core->save.SaveGame());
  // Remembered before the clear, so the last check looks at the slot that was really written, even
  // if the current key is different by then.
  const std::string slot = core->save.PreferenceKey();
  ASSERT_FALSE(store->GetString(slot).empty());

  core->ClearSaveAndQuit();
  EXPECT_TRUE(Engine::Application::quitRequested());
  // The request is a process-wide flag and does not end the test, so it is reset here and the quit
  // is carried out by hand.
  Engine::Application::ClearQuitRequest();
  core->OnQuit();  // the quit that follows writes nothing back
  EXPECT_TRUE(store->GetString(core->save.PreferenceKey()).empty());
  EXPECT_FALSE(store->HasKey(slot));
}

}  // namespace
