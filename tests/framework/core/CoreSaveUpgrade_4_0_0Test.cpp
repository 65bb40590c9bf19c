/*
 * Tests the upgrade that moves sections from the old single preference key into the current
 * storage. The migration is hooked into a core through onInitialize, so calling Initialize runs it
 * after the services have started. Results are read through a second storage object opened on the
 * same settings, which shows what was stored and not what the core holds in memory. Existing
 * current storage rules the migration out; otherwise readable sections are moved, the old key is
 * removed and a save is made.
 */
#include "framework/core/CoreSaveUpgrade_4_0_0.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "PersistenceTestSupport.h"
#include "framework/core/Core.h"

using namespace Korvelsoft;
using namespace PersistenceTest;

namespace {

// Registers its section while Core initializes its services, before the storage is loaded.
class SectionService : public ServiceCreator, public IKorvelService {
 public:
  explicit SectionService(Section& section) : section(section) {}
  // The test owns the service on its stack, so the pointer handed to the core must not delete it.
  std::shared_ptr<IKorvelService> CreateService() override { return NonOwning(*this); }
  void Initialize() override { Core::Instance()->save.RegisterSaveGameHandler(section); }
  void Disable() override {}
  bool IsInitialized() const override { return true; }
  Section& section;
};

class MigrationTest : public StoreFixture {
 protected:
  MigrationTest() {
    Engine::Debug::SetQuiet(true);
    SecureStorageSettings s = FixtureSettings();
    s.saveOnQuit = false;
    settings = s;
    core = std::make_unique<Core>();
    core->save.Configure(settings, 120.0f);
    // Has to be set before Initialize, which each test calls itself once it has filled the store.
    core->onInitialize = {&migration};
  }
  ~MigrationTest() override {
    core.reset();
    Engine::Debug::SetQuiet(false);
  }
  // Loads when it is called, so it must be called after the core has saved; a reader made earlier
  // could miss that save.
  std::unique_ptr<SecureStorage> Reader() {
    auto reader = std::make_unique<SecureStorage>(settings);
    reader->Initialize();
    return reader;
  }
  // The old text: one member per section, each the JSON text of a record.
  static std::string OldText(const std::string& members) { return "{" + members + "}"; }

  SecureStorageSettings settings;
  CoreSaveUpgrade_4_0_0 migration;
  std::unique_ptr<Core> core;
};

TEST_F(MigrationTest, AFreshInstallEndsWithASaveOfVersionOne) {
  core->Initialize();
  EXPECT_EQ(migration.saveGameManager, &core->save);
  EXPECT_EQ(Reader()->GetString("CoreVersion", ""), "1");
  // The fallback is 0, so a 1 proves that a slot was really written.
  EXPECT_EQ(store->GetInt("_secured__LastSlot", 0), 1);
  EXPECT_TRUE(core->save.EnableSaveGame());
}

TEST_F(MigrationTest, ACurrentStorageIsOnlyLoaded) {
  {
    // Writes current storage through a manager of its own, which is gone before the core starts.
    SaveGameManager m(settings);
    m.CreateOrLoadSaveData(true);
    ASSERT_TRUE(m.SaveGame());
  }
  // The old key is planted beside current storage to show that it is then neither read nor
  // removed.
  const std::string old = OldText(R"("SaveData":"{\"data\":\"old\",\"version\":3}")");
  store->SetString("_SaveKey_", old);
  const int flushes = store->FlushCount();
  core->Initialize();
  EXPECT_EQ(store->GetString("_SaveKey_"), old);
  // An unchanged flush count shows that start-up only loaded and did not save.
  EXPECT_EQ(store->FlushCount(), flushes);
  EXPECT_FALSE(Reader()->GetObject<SaveDataWrapper>("SaveData", std::nullopt));
}

TEST_F(MigrationTest, OldSectionsMoveIntoTheStorageAndTheOldKeyGoes) {
  struct Case {
    const char* name;
    std::string old;
    std::optional<SaveDataWrapper> saveData;  // what "SaveData" holds afterwards
    std::optional<SaveDataWrapper> consent;
    const char* logged;  // a logged error text that must appear, or null
  };
  // Each section's value is JSON text inside a JSON string, hence the escaped quotes. A broken
  // inner text loses that section alone: "SaveData" is dropped while "UserConsent" still moves,
  // with its null data kept as absent. If the outer text is no object of strings, nothing can be
  // moved, yet the old key still goes.
  const std::vector<Case> cases = {
      {"one section", OldText(R"("SaveData":"{\"data\":\"x\",\"version\":3}")"), SaveDataWrapper{"x", 3},
       std::nullopt, nullptr},
      {"a broken entry beside a good one",
       OldText(R"("SaveData":"{\"data\":\"x\",","UserConsent":"{\"data\":null,\"version\":1}")"),
       std::nullopt, SaveDataWrapper{std::nullopt, 1}, "JSON reader exception:\n"},
      {"not an object of strings", R"({"SaveData":{"data":"x","version":3}})", std::nullopt, std::nullopt,
       "JSON reader exception:\n"},
      {"not JSON", "{{{", std::nullopt, std::nullopt, "JSON reader exception:\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round needs an empty store. Storage left by the round before would count as current,
    // and the migration would not run.
    store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope local(store);
    log.Clear();
    core = std::make_unique<Core>();
    core->save.Configure(settings, 120.0f);
    core->onInitialize = {&migration};
    store->SetString("_SaveKey_", c.old);

    core->Initialize();
    EXPECT_FALSE(store->HasKey("_SaveKey_"));
    auto reader = Reader();
    // The new version is saved even when no section could be read, so the next start does not
    // migrate again.
    EXPECT_EQ(reader->GetString("CoreVersion", ""), "1");
    EXPECT_EQ(reader->GetObject<SaveDataWrapper>("SaveData", std::nullopt), c.saveData);
    EXPECT_EQ(reader->GetObject<SaveDataWrapper>("UserConsent", std::nullopt), c.consent);
    if (c.logged) {
      auto it = std::find_if(log.traced().begin(), log.traced().end(),
                             [&](const Engine::LogRecord& r) { return r.text.starts_with(c.logged); });
      ASSERT_NE(it, log.traced().end());
      EXPECT_EQ(it->prefix, "[PITFRAY][SaveGame]");
      EXPECT_EQ(it->type, Engine::LogType::Error);
    }
  }
}

// Sections of handlers registered during service start-up are loaded before the migration and
// so saved over by their handlers; later handlers load the migrated text.
TEST_F(MigrationTest, EarlyHandlersSaveOverMigratedSectionsLateOnesLoadThem) {
  store->SetString("_SaveKey_", OldText(R"("Early":"{\"data\":\"migrated early\",\"version\":1}",)"
                                        R"("Late":"{\"data\":\"migrated late\",\"version\":1}")"));
  Section early("Early", "current early"), late("Late", "current late");
  SectionService service(early);
  core->serviceCreators = {&service};
  core->Initialize();
  // When this handler was loaded the storage had no such section, so it began anew. The save that
  // ends the migration then wrote its current text over the migrated one.
  EXPECT_EQ(early.loaded, "new");
  EXPECT_EQ(Reader()->GetObject<SaveDataWrapper>("Early", std::nullopt)->data, "current early");

  // Registered after start-up, this handler is loaded from storage that already holds the migrated
  // sections.
  core->save.RegisterSaveGameHandler(late);
  EXPECT_EQ(late.loaded, "migrated late");
}

}  // namespace
