/*
 * Drives the framework's lifecycle around one static pointer to the running Core. Initialize
 * builds the registry, initializes the services, starts the clock, runs the listeners and queued
 * callbacks, and loads the save last; OnUpdate, OnPause and OnQuit then act on those same members.
 * The initialization state records how far this has come and decides whether OnInitialized runs a
 * callback or queues it.
 */
#include "framework/core/Core.h"

#include "platform/engine/Application.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Korvelsoft {

Core::~Core() {
  // Destroying a Core that is not the running one leaves the pointer alone.
  if (instance == this) instance = nullptr;
}

CallbackList::Id Core::OnInitialized(CallbackList::Callback callback) {
  if (!callback) return 0;
  // The state is still Initializing while Initialize drains the queue, so a callback registered
  // from inside another one is queued, not run.
  if (instance && instance->IsInitialized()) {
    callback();
    return 0;
  }
  return onInitialized.Add(std::move(callback));
}

bool Core::RemoveOnInitialized(CallbackList::Id id) {
  return onInitialized.Remove(id);
}

void Core::AddService(std::shared_ptr<IKorvelService> service) {
  // The registry is made by Initialize, from the creators; there is nothing to add to before.
  if (!services) {
    DevLog::LogError(CATEGORY, "Core has not been initialized!");
    return;
  }
  services->AddService(std::move(service));
}

const StackTraceVerbosity& Core::CurrentStackTraceVerbosity() const {
  switch (Engine::Application::platform()) {
    case Engine::RuntimePlatform::Android:
      return androidStackTraceVerbosity;
    case Engine::RuntimePlatform::IPhonePlayer:
      return iosStackTraceVerbosity;
    // Desktop players fall here as well as the editor.
    default:
      return editorStackTraceVerbosity;
  }
}

void Core::ApplyStackTraceVerbosity() const {
  CurrentStackTraceVerbosity().Apply();
}

void Core::Initialize() {
  if (instance == this) {
    DevLog::LogError(CATEGORY, "Core already exists!");
    return;
  }
  if (initializationState != InitializationState::NotInitialized) {
    DevLog::LogError(CATEGORY, "Core has already been initialized!");
    return;
  }
  initializationState = InitializationState::Initializing;
  // Set before the services are created, so that code run by the steps below can reach this Core
  // through Instance().
  instance = this;

  // An error from here on leaves the state at Initializing: start-up has failed.
  services = std::make_unique<ServiceLocator>(serviceCreators);
  // Handlers run before the initialization pass takes its count of services, so the ones they add
  // are initialized with the rest.
  InjectServices.Invoke();
  services->Initialize();
  ApplyStackTraceVerbosity();
  clock.SessionStart();
  for (CoreInitialized::CoreInitializedEventListener* listener : onInitialize)
    if (listener) listener->OnInitialize(*this);
  onInitialized.InvokeAndClear();
  save.CreateOrLoadSaveData(true);
  initializationState = InitializationState::Initialized;
}

void Core::OnUpdate() {
  if (services) services->UpdateServices();
  save.HandleAutoSave();
}

void Core::OnPause(bool pauseStatus) {
  DevLog::Log(CATEGORY, std::string("OnApplicationPause: ") + (pauseStatus ? "True" : "False"));
  if (pauseStatus) {
    save.SaveGame();
    // The application may be killed while paused; its saves must not wait in the store's log.
    save.Checkpoint();
    clock.SessionEnd();
  } else {
    clock.SessionStart();
  }
}

void Core::OnQuit() {
  DevLog::Log(CATEGORY, "OnApplicationQuit");
  try {
    // A std::exception from the save is logged here, so that the checkpoint and the shutdown still
    // run.
    save.SaveGame();
  } catch (const std::exception& e) {
    DevLog::LogException(CATEGORY, e);
  }
  save.Checkpoint();
  Shutdown();
}

void Core::Shutdown() {
  DevLog::Log(CATEGORY, "Shutdown");
  initializationState = InitializationState::ShuttingDown;
  clock.SessionEnd();
  // Services are disabled while Instance() still returns this Core, so their Disable can look up
  // other services.
  if (services) services->DisableServices();
  if (instance == this) instance = nullptr;
  initializationState = InitializationState::ShutDown;
}

void Core::Restart() {
  Core* core = instance;
  if (!core) {
    DevLog::LogError(CATEGORY, "Core instance could not be found!");
    return;
  }
  DevLog::Log(CATEGORY, "Core Restarting");
  // Saving stays off until the reload is done, so that a restarting service cannot write over the
  // data about to be reloaded.
  core->save.SetEnableSaveGame(false);
  core->initializationState = InitializationState::Restarting;
  if (core->services) core->services->RestartServices();
  core->clock.SessionStart();
  core->save.Reload();
  core->save.SetEnableSaveGame(true);
  DevLog::Log(CATEGORY, "Core Restart complete");
  core->initializationState = InitializationState::Initialized;
}

void Core::ClearSaveAndQuit() {
  // Saving goes off first: the quit that follows would otherwise write the handlers' data back.
  save.SetEnableSaveGame(false);
  save.ClearSave();
  Engine::PlayerPrefs::Flush();
  Engine::Application::Quit();
}

}  // namespace Korvelsoft
