#pragma once
#include <memory>
#include <vector>

#include "framework/core/CallbackList.h"
#include "framework/core/CheatResistantClock.h"
#include "framework/core/CoreInitializedEventListener.h"
#include "framework/core/InitializationState.h"
#include "framework/core/ServiceCreator.h"
#include "framework/core/ServiceLocator.h"
#include "framework/core/StackTraceVerbosity.h"
#include "framework/logging/DevLog.h"
#include "framework/persistence/SaveGameManager.h"

namespace Korvelsoft {

// The framework's root: owns the service registry, the save game manager and the cheat-resistant
// clock, and turns the engine's application events (forwarded by CoreBehaviour) into the
// framework's lifecycle. One per application; the running one is Core::Instance().
class Core {
 public:
  static constexpr const char* CATEGORY = "Core";

  Core() = default;
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;
  ~Core();

  // Raised once during Initialize, after the services are created and before any is
  // initialized; handlers may AddService.
  CallbackList InjectServices;

  std::vector<ServiceCreator*> serviceCreators;
  std::vector<CoreInitialized::CoreInitializedEventListener*> onInitialize;
  StackTraceVerbosity editorStackTraceVerbosity;
  StackTraceVerbosity androidStackTraceVerbosity;
  StackTraceVerbosity iosStackTraceVerbosity;
  InitializationState initializationState = InitializationState::NotInitialized;
  CheatResistantClock clock;
  SaveGameManager save;
  std::unique_ptr<ServiceLocator> services;

  // The running Core, or null before initialization and after shutdown.
  static Core* Instance() { return instance; }

  // The one registered service that is a T; null, with an error logged, when there is no running
  // Core, its registry is not made yet, or no service is a T.
  template <class T>
  static T* GetService() {
    if (!instance) {
      DevLog::LogError(CATEGORY, "Core instance could not be found!");
      return nullptr;
    }
    if (!instance->services) {
      DevLog::LogError(CATEGORY, "Core has not been initialized!");
      return nullptr;
    }
    return instance->services->GetService<T>();
  }

  // Runs the callback at once when a running Core is initialized (returning 0), else queues it
  // for the end of the next initialization (returning its id).
  static CallbackList::Id OnInitialized(CallbackList::Callback callback);
  static bool RemoveOnInitialized(CallbackList::Id id);

  // Acts on the running Core: restarts the services and reloads every save section.
  static void Restart();

  bool IsInitialized() const { return initializationState == InitializationState::Initialized; }
  InitializationState State() const { return initializationState; }

  // Ticks (100 ns since 0001-01-01) of the cheat-resistant clock.
  int64_t CurrentTimeUtc() const { return clock.CurrentUtcTicks(); }
  int64_t CurrentTime() const { return CurrentTimeUtc(); }
  int64_t CurrentTimeLocal() const { return clock.CurrentLocalTicks(); }

  // A service added after the registry's initialization pass is not initialized by Core.
  void AddService(std::shared_ptr<IKorvelService> service);

  void Initialize();
  void OnUpdate();
  void OnPause(bool pauseStatus);
  void OnQuit();
  void Shutdown();
  // Deletes the save and quits without saving again.
  void ClearSaveAndQuit();

  // The verbosity record of the running platform, applied to the engine logger.
  const StackTraceVerbosity& CurrentStackTraceVerbosity() const;
  void ApplyStackTraceVerbosity() const;

  // Forgets the queued OnInitialized callbacks (tests).
  static void ClearOnInitialized() { onInitialized.Clear(); }

 private:
  static inline Core* instance = nullptr;
  static inline CallbackList onInitialized;
};

}  // namespace Korvelsoft
