#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PersistenceTestSupport.h"
#include "framework/core/Core.h"
#include "framework/persistence/SaveGameManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace FrameworkTest {

// A Core on a fresh in-memory preference store (plain storage, no keys needed), started with the
// creators a test lists. Sections can be stored before it starts, as an earlier run left them.
class CoreFixture : public testing::Test {
 protected:
  CoreFixture() {
    Engine::Debug::SetQuiet(true);
    Korvelsoft::Core::ClearOnInitialized();
    storage.encrypted = false;
  }
  ~CoreFixture() override {
    core.reset();
    Korvelsoft::Core::ClearOnInitialized();
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    Engine::Debug::SetQuiet(false);
  }

  // Writes a section with exactly this text (and version) into the storage.
  void StoreSection(const std::string& key, std::optional<std::string> text, int32_t version = 1) {
    class Fixed : public PersistenceTest::Section {
     public:
      Fixed(std::string key, std::optional<std::string> text, int32_t version)
          : Section(std::move(key), std::move(text)), version(version) {}
      int32_t SaveDataVersion() const override { return version; }
      int32_t version;
    } section(key, std::move(text), version);
    Korvelsoft::SaveGameManager manager(storage, 120.0f);
    manager.RegisterSaveGameHandler(section);
    manager.CreateOrLoadSaveData(true);
    manager.SaveGame();
    manager.secure.saveOnQuit = false;
  }

  Korvelsoft::Core& Start(std::vector<Korvelsoft::ServiceCreator*> creators) {
    core = std::make_unique<Korvelsoft::Core>();
    core->save.Configure(storage, 120.0f);
    core->serviceCreators = std::move(creators);
    core->Initialize();
    return *core;
  }

  // Saves and shuts the running Core down, as a quit does.
  void Quit() {
    if (core) core->OnQuit();
    core.reset();
  }

  Korvelsoft::SecureStorageSettings storage;
  std::shared_ptr<Engine::MemoryPreferenceStore> store = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope scope{store};
  Engine::Debug::Capture log;
  std::unique_ptr<Korvelsoft::Core> core;
};

}  // namespace FrameworkTest
