/*
 * Exercises the manager that gathers section texts from registered handlers, saves them through a
 * SecureStorage and hands them back on load, reload and import. Fake handlers record the calls
 * they get, so the tests read the order of events from their call lists, while the fixture's store
 * and log show what was written and reported. Handlers may register before or after the storage
 * loads, but saving works only once CreateOrLoadSaveData or a successful import has run. Saving on
 * destruction is switched off, so slots change only through explicit calls.
 */
#include "framework/persistence/SaveGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PersistenceTestSupport.h"
#include "TestWorld.h"

using namespace Korvelsoft;
using namespace PersistenceTest;

namespace {

// A section whose text, dirtiness and calls the test controls and sees.
class FakeHandler : public ISaveDataHandler {
 public:
  // Dirty by default, so that a plain FakeHandler takes part in the next save.
  explicit FakeHandler(std::string key, std::optional<std::string> text = "text", bool dirty = true)
      : key(std::move(key)), text(std::move(text)), dirty(dirty) {}

  std::string SaveDataKey() const override { return key; }
  int32_t SaveDataVersion() const override { return version; }
  bool IsDirtySaveData() const override { return dirty; }
  void SetIsDirtySaveData(bool d) override { dirty = d; }
  void CreateNewSaveData() override { calls.push_back("new"); }
  std::optional<std::string> GetSaveData() override {
    calls.push_back("get");
    return text;
  }
  void LoadSaveDataWrapper(const SaveDataWrapper& loaded) override {
    calls.push_back("load " + loaded.data.value_or("<none>") + " v" + std::to_string(loaded.version));
  }
  void ReloadSaveDataWrapper(const SaveDataWrapper* loaded) override {
    calls.push_back(loaded ? "reload " + loaded->data.value_or("<none>") : "reload none");
    if (onReload) onReload();
  }

  std::string key;
  std::optional<std::string> text;
  bool dirty;
  // An unusual number, so that "v7" in a recorded call shows that the version came back from the
  // stored section.
  int32_t version = 7;
  std::vector<std::string> calls;
  // Runs inside the manager's reload, after the call is recorded, which lets a test call back into
  // the manager or throw at that very moment.
  std::function<void()> onReload;
};

class SaveGameManagerTest : public StoreFixture {
 protected:
  SaveGameManagerTest() { Engine::Debug::SetQuiet(true); }
  ~SaveGameManagerTest() override { Engine::Debug::SetQuiet(false); }

  static SecureStorageSettings Settings() {
    SecureStorageSettings s = FixtureSettings();
    s.saveOnQuit = false;
    return s;
  }
  // The section stored under `key` in the slot the manager last wrote, read by a fresh storage.
  std::optional<SaveDataWrapper> Stored(const std::string& key) {
    // A separate storage sees only what reached the store, so changes still held in the manager's
    // memory do not show here. A missing section gives nullopt.
    SecureStorage reader(Settings());
    reader.Initialize();
    return reader.GetObject<SaveDataWrapper>(key, std::nullopt);
  }
  std::string StoredCoreVersion() {
    SecureStorage reader(Settings());
    reader.Initialize();
    return reader.GetString("CoreVersion", "<none>");
  }

  // Being a member of the derived fixture, the manager is built after the StoreFixture part and
  // destroyed before it, so the fixture's members exist for its whole life.
  SaveGameManager manager{Settings()};
};

TEST_F(SaveGameManagerTest, HandlersWaitUntilTheStorageLoadsThenLoadAtRegistration) {
  {
    // A stored section for "a" only.
    SaveGameManager writer(Settings());
    FakeHandler a("a", "stored a");
    writer.RegisterSaveGameHandler(a);
    writer.CreateOrLoadSaveData(true);
    ASSERT_TRUE(writer.SaveGame());
  }
  FakeHandler a("a"), b("b");
  manager.RegisterSaveGameHandler(a);
  // Registration before the load only notes the handler. The one call it gets then comes from
  // CreateOrLoadSaveData, and it is a load without a "new" before it.
  EXPECT_TRUE(a.calls.empty());
  manager.CreateOrLoadSaveData(true);
  EXPECT_EQ(a.calls, std::vector<std::string>{"load stored a v7"});
  EXPECT_TRUE(manager.EnableSaveGame());

  // The storage is loaded by now, so the handler is served within the registration itself. No
  // section "b" is stored, hence "new".
  manager.RegisterSaveGameHandler(b);
  EXPECT_EQ(b.calls, std::vector<std::string>{"new"});

  // A later call with skipReload changes nothing.
  manager.CreateOrLoadSaveData(true);
  EXPECT_EQ(a.calls.size(), 1u);
}

TEST_F(SaveGameManagerTest, RegistrationDuringReloadIsRefused) {
  FakeHandler a("a"), late("late");
  manager.RegisterSaveGameHandler(a);
  manager.CreateOrLoadSaveData(true);
  // Registers from within the reload callback, while the manager is still going through its
  // handlers.
  a.onReload = [&] { manager.RegisterSaveGameHandler(late); };
  manager.Reload();

  EXPECT_TRUE(
      log.Contains("RegisterSaveGameHandler not allowed to be called during Reload / ReloadSaveData"));
  // The refusal is logged under the key of the handler that was turned away, not the one being
  // reloaded.
  EXPECT_EQ(log.traced().back().prefix, "[PITFRAY][late]");
  EXPECT_TRUE(late.calls.empty());
  ASSERT_EQ(manager.dataHandlers().size(), 1u);
  EXPECT_FALSE(manager.isReloading());

  // The refused handler was not queued for later: it has to be registered again, and then gets new
  // data at once.
  a.onReload = nullptr;
  manager.RegisterSaveGameHandler(late);
  EXPECT_EQ(manager.dataHandlers().size(), 2u);
  EXPECT_EQ(late.calls, std::vector<std::string>{"new"});
}

TEST_F(SaveGameManagerTest, AHandlerFailingDuringReloadDoesNotBlockRegistrationAfterwards) {
  FakeHandler a("a");
  manager.RegisterSaveGameHandler(a);
  manager.CreateOrLoadSaveData(true);
  a.onReload = [] { throw std::runtime_error("broken section"); };
  // The exception passes through Reload to the caller, yet the reloading state must end on the way
  // out. If it stayed set, later registrations would be refused.
  EXPECT_THROW(manager.Reload(), std::runtime_error);
  EXPECT_FALSE(manager.isReloading());
}

TEST_F(SaveGameManagerTest, ReloadDropsUnsavedChangesAndHandsNoneForMissingSections) {
  FakeHandler a("a", "first");
  manager.RegisterSaveGameHandler(a);
  manager.CreateOrLoadSaveData(true);
  ASSERT_TRUE(manager.SaveGame());
  // Changes the entry in the storage's memory only. The reload has to read the store again, which
  // still holds "first".
  manager.secure.SetString("a", "unsaved");
  // Registered after the save, so the store has no section for it and the reload passes a null
  // pointer.
  FakeHandler b("b");
  manager.RegisterSaveGameHandler(b);
  a.calls.clear();
  b.calls.clear();

  manager.Reload();
  EXPECT_EQ(a.calls, std::vector<std::string>{"reload first"});
  EXPECT_EQ(b.calls, std::vector<std::string>{"reload none"});
  EXPECT_TRUE(log.Contains("Reloading"));
}

TEST_F(SaveGameManagerTest, ASecondHandlerUnderTheSameKeyReplacesTheFirstInItsPlace) {
  FakeHandler first("a", "one"), other("b", "b"), second("a", "two");
  manager.RegisterSaveGameHandler(first);
  manager.RegisterSaveGameHandler(other);
  manager.RegisterSaveGameHandler(second);
  ASSERT_EQ(manager.dataHandlers().size(), 2u);
  EXPECT_EQ(manager.dataHandlers()[0].first, "a");
  // The manager keeps plain pointers to its handlers. A replaced one must not be called again by
  // load, save or reload, since its owner may already have destroyed it.
  EXPECT_EQ(manager.dataHandlers()[0].second, &second);

  manager.CreateOrLoadSaveData(true);
  ASSERT_TRUE(manager.SaveGame());
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(Stored("a")->data, "two");
  manager.Reload();
  EXPECT_TRUE(first.calls.empty());
}

TEST_F(SaveGameManagerTest, SavingIsRefusedUntilTheStorageIsLoaded) {
  FakeHandler a("a");
  manager.RegisterSaveGameHandler(a);
  // A save before the load fails without asking the handler for its text, arming the timer or
  // touching the store.
  EXPECT_FALSE(manager.SaveGame());
  EXPECT_TRUE(log.Contains("SaveData called while disabled, ignoring"));
  EXPECT_TRUE(a.calls.empty());
  EXPECT_EQ(manager.nextAutoSaveTime(), SaveGameManager::TIMER_OFF);
  EXPECT_TRUE(store->values().empty());
}

TEST_F(SaveGameManagerTest, SaveWritesDirtySectionsWithTextAndTheVersionEveryTime) {
  // One handler for each outcome: dirty with text is written, clean is not even asked for its
  // text, and dirty without text leaves no section behind.
  FakeHandler dirty("dirty", "payload <&>"), clean("clean", "never", false), empty("empty", std::nullopt);
  for (auto* h : {&dirty, &clean, &empty}) manager.RegisterSaveGameHandler(*h);
  manager.CreateOrLoadSaveData(true);

  ASSERT_TRUE(manager.SaveGame());
  // The payload contains characters that XML reserves, so an equal text also shows that they
  // survive the trip through the stored dictionary.
  EXPECT_EQ(Stored("dirty"), (SaveDataWrapper{"payload <&>", 7}));
  EXPECT_FALSE(Stored("clean"));
  EXPECT_FALSE(Stored("empty"));
  EXPECT_EQ(StoredCoreVersion(), "1");
  EXPECT_TRUE(log.Contains("Update SaveData for 'dirty',\n"));
  EXPECT_EQ(std::count(clean.calls.begin(), clean.calls.end(), "get"), 0);
  // The manager never clears the flag: the section is written again next time.
  EXPECT_TRUE(dirty.dirty);
  dirty.text = "second";
  ASSERT_TRUE(manager.SaveGame());
  EXPECT_EQ(Stored("dirty")->data, "second");
}

TEST_F(SaveGameManagerTest, ASaveWithNothingDirtyStillWritesASlot) {
  FakeHandler clean("clean", "x", false);
  manager.RegisterSaveGameHandler(clean);
  manager.CreateOrLoadSaveData(true);
  // PreferenceKey() is asked again at the end, because saves move on to another slot and the
  // current key can differ from this one.
  const std::string before = store->GetString(manager.PreferenceKey());
  // No section is dirty, yet both saves succeed: the core version is set on every save, and
  // setting a value counts as a change even when it is equal.
  EXPECT_TRUE(manager.SaveGame());
  EXPECT_TRUE(manager.SaveGame());
  EXPECT_EQ(StoredCoreVersion(), "1");
  EXPECT_EQ(manager.GetCoreVersion(), 1);
  EXPECT_NE(store->GetString(manager.PreferenceKey()), before);
}

// The timer runs on the engine's real time, so it is driven by world frames.
TEST_F(SaveGameManagerTest, AutoSaveTimer) {
  struct Case {
    float interval;
    double requestAt;               // a save on request at this time (negative: none)
    std::vector<double> autoSaves;  // seconds after the storage loaded
  };
  // Intervals of 1 and 0 seconds leave the timer off. With 120 seconds and a requested save at 80,
  // the timer starts again from that save, so the next ones come at 200 and 320, and 440 lies
  // beyond the 400 seconds played.
  const std::vector<Case> cases = {
      {1.0f, -1, {}}, {0.0f, -1, {}}, {120.0f, -1, {120, 240, 360}}, {120.0f, 80, {200, 320}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " " << c.requestAt);
    Pitfray::Testing::TestWorld tw;
    auto local = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope scope(local);
    // The interval is a constructor argument, so each case needs its own manager, with its own
    // store in scope.
    SaveGameManager m(Settings(), c.interval);
    FakeHandler h("h");
    m.RegisterSaveGameHandler(h);
    tw.RunFor(10);  // the timer starts when the storage loads, not at application start
    m.CreateOrLoadSaveData(true);
    const double loadedAt = Engine::Time::realtimeSinceStartup();
    // The handler stays dirty, so a save asks it for its text, and a higher count means that a
    // save has run.
    auto gets = [&] { return std::count(h.calls.begin(), h.calls.end(), "get"); };

    std::vector<double> autoSaves;
    bool requested = false;
    // 60 frames a second for 400 seconds.
    for (int frame = 0; frame < 60 * 400; ++frame) {
      tw.Step();
      const double now = Engine::Time::realtimeSinceStartup() - loadedAt;
      if (c.requestAt >= 0 && !requested && now >= c.requestAt) {
        requested = true;
        m.SaveGame();
      }
      // Counted after the requested save, so that only what HandleAutoSave does is taken for an
      // automatic save.
      const auto before = gets();
      m.HandleAutoSave();
      if (gets() > before) autoSaves.push_back(now);
    }
    ASSERT_EQ(autoSaves.size(), c.autoSaves.size());
    // Each save fires in the first frame past its time and re-arms from there: a frame late at most,
    // per save.
    for (size_t i = 0; i < autoSaves.size(); ++i) {
      // Lateness adds up because each wait starts at the actual save. The third save, due at 360,
      // may come up to three frames late, at 360.05, plus a millisecond for rounding.
      EXPECT_GT(autoSaves[i], c.autoSaves[i]);
      EXPECT_LT(autoSaves[i], c.autoSaves[i] + (i + 1) / 60.0 + 1e-3);
    }
    if (c.interval <= 1) {
      EXPECT_EQ(m.nextAutoSaveTime(), SaveGameManager::TIMER_OFF);
    }
  }
}

TEST_F(SaveGameManagerTest, ExportThenImportRestoresTheSections) {
  FakeHandler a("a", "alpha"), b("b", "beta");
  manager.RegisterSaveGameHandler(a);
  manager.RegisterSaveGameHandler(b);
  manager.CreateOrLoadSaveData(true);
  // No SaveGame came before, so the export itself has to write the dirty sections. It returns the
  // slot's text exactly as stored.
  const std::string exported = manager.ExportSaveData();
  ASSERT_FALSE(exported.empty());
  EXPECT_EQ(exported, store->GetString(manager.PreferenceKey()));

  // Into a fresh installation.
  auto fresh = std::make_shared<Engine::MemoryPreferenceStore>();
  // From here to the end of the test, PlayerPrefs leads to the empty store, so the second manager
  // cannot find the first one's slots.
  Engine::PlayerPrefs::Scope local(fresh);
  SaveGameManager other(Settings());
  FakeHandler a2("a", "changed"), b2("b");
  other.RegisterSaveGameHandler(a2);
  other.RegisterSaveGameHandler(b2);
  other.CreateOrLoadSaveData(true);
  ASSERT_TRUE(other.ImportSaveData(exported));
  // Only the last call counts, as each handler already got "new" when the empty store was loaded.
  EXPECT_EQ(a2.calls.back(), "load alpha v7");
  EXPECT_EQ(b2.calls.back(), "load beta v7");
  // The imported text is stored unchanged, not serialized anew.
  EXPECT_EQ(fresh->GetString(other.PreferenceKey()), exported);
  EXPECT_EQ(other.GetCoreVersion(), 1);
}

// Taking a text that does not decode would hand every handler new data, which the next save
// would write over the good save.
TEST_F(SaveGameManagerTest, ImportRefusesTextsThatDoNotDecodeAndKeepsTheSave) {
  FakeHandler a("a", "alpha");
  manager.RegisterSaveGameHandler(a);
  manager.CreateOrLoadSaveData(true);
  ASSERT_TRUE(manager.SaveGame());
  const std::string good = store->GetString(manager.PreferenceKey());

  // The same save enciphered with other keys.
  std::string foreign;
  {
    auto other = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope local(other);
    SecureStorageSettings s = Settings();
    // Key and IV have lengths that AES accepts, so this manager enciphers as usual, only with a
    // different key.
    Engine::Bytes key(32, 9), iv(16, 4);
    s.key1 = MakeKey1(key, iv, s.key2);
    SaveGameManager m(s);
    m.CreateOrLoadSaveData(true);
    foreign = m.ExportSaveData();
  }
  // Texts that decode, but only in part or without the save version: taking them would hand
  // handlers new data as surely as a text that does not decode.
  const Engine::AesCbc* cipher = manager.secure.keystore->Cipher();
  const std::string section = store->GetString(manager.PreferenceKey());
  const std::string aText = *SecureStorage::DeserializeData(section, true, cipher)->Find("a");
  // The repeated key "a" stops the reader before the end, after the version and a good section
  // have already been read.
  const std::string cutShort = StoredDictionaryText(
      DictionaryItem("CoreVersion", "1") + DictionaryItem("a", aText) + DictionaryItem("a", aText), cipher);
  const std::string versionless = StoredDictionaryText(DictionaryItem("a", aText), cipher);
  const std::string empty = StoredDictionaryText("", cipher);
  const std::string junkAfter = StoredDictionaryText(DictionaryItem("CoreVersion", "1") + "<other />", cipher);
  // Larger than a save may be: 16 MiB of XML, which deflates to a few kilobytes.
  const std::string bomb =
      StoredDictionaryText(DictionaryItem("CoreVersion", "1") + DictionaryItem("a", std::string(17 << 20, 'x')), cipher);
  // So short a text passes a check of the text's length; the limit has to act on the inflated
  // size. The entry has 17 MiB, one more than a save may have.
  ASSERT_LT(bomb.size(), 100000u);
  for (const std::string& text : {std::string(), std::string("   "), std::string("not base64!"), std::string("QUJD"),
                                  foreign, cutShort, versionless, empty, junkAfter, bomb}) {
    // Cut to 80 characters, or the longest text would flood a failure message.
    SCOPED_TRACE(text.substr(0, 80));
    // Calls and log are cleared for each text, so that the checks speak of this import alone.
    a.calls.clear();
    log.Clear();
    EXPECT_FALSE(manager.ImportSaveData(text));
    EXPECT_TRUE(log.ContainsSubstring("ImportSaveData refused"));
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(store->GetString(manager.PreferenceKey()), good);
  }
  // After all the refusals the manager can still save, and the handler's own data is what it
  // writes.
  ASSERT_TRUE(manager.SaveGame());
  EXPECT_EQ(Stored("a")->data, "alpha");
}

TEST_F(SaveGameManagerTest, ImportSaysWhyItRefused) {
  manager.CreateOrLoadSaveData(true);
  std::string why;
  EXPECT_FALSE(manager.ImportSaveData("QUJD", &why));
  EXPECT_NE(why.find("could not be read"), std::string::npos) << why;
  // Four characters, one base64 group, above the longest text allowed, so it is refused for its
  // length. The limit in the message is 16 << 20 = 16777216.
  EXPECT_FALSE(manager.ImportSaveData(std::string(SerializationUtility::MaxTextLength(16 << 20) + 4, 'A'), &why));
  EXPECT_NE(why.find("more than a save of 16777216 bytes"), std::string::npos) << why;
}

TEST_F(SaveGameManagerTest, CheckpointsReachTheStoreOnlyWhenAsked) {
  FakeHandler a("a", "alpha");
  manager.RegisterSaveGameHandler(a);
  manager.CreateOrLoadSaveData(true);
  ASSERT_TRUE(manager.SaveGame());
  EXPECT_EQ(store->CheckpointCount(), 0) << "never inside a save";
  manager.Checkpoint();
  EXPECT_EQ(store->CheckpointCount(), 1);
}

TEST_F(SaveGameManagerTest, ImportIntoAManagerNotYetLoaded) {
  std::string exported;
  {
    SaveGameManager writer(Settings());
    FakeHandler a("a", "alpha");
    writer.RegisterSaveGameHandler(a);
    writer.CreateOrLoadSaveData(true);
    exported = writer.ExportSaveData();
  }
  auto fresh = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope local(fresh);
  SaveGameManager m(Settings());
  FakeHandler a("a");
  m.RegisterSaveGameHandler(a);
  // The import loads the storage itself. The handler's first and only call carries the imported
  // section, with no "new" before it, and saving is enabled afterwards.
  ASSERT_TRUE(m.ImportSaveData(exported));
  EXPECT_EQ(a.calls, std::vector<std::string>{"load alpha v7"});
  EXPECT_TRUE(m.EnableSaveGame());
}

TEST_F(SaveGameManagerTest, ClearSaveDeletesTheSlotButHandlersKeepTheirData) {
  FakeHandler a("a", "alpha");
  manager.RegisterSaveGameHandler(a);
  manager.CreateOrLoadSaveData(true);
  ASSERT_TRUE(manager.SaveGame());
  // Saving twice fills a second slot, so that the clear has more than the current one to delete.
  ASSERT_TRUE(manager.SaveGame());
  const std::string slot = manager.PreferenceKey();
  manager.ClearSave();
  EXPECT_FALSE(store->HasKey(slot));
  // The backup slot and the slot number go too: a cleared save starts new, with no error.
  EXPECT_TRUE(store->values().empty());
  {
    SaveGameManager fresh(Settings());
    FakeHandler a2("a");
    fresh.RegisterSaveGameHandler(a2);
    log.Clear();
    fresh.CreateOrLoadSaveData(true);
    EXPECT_EQ(a2.calls, std::vector<std::string>{"new"});
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
  }
  // Without a save the version reads as 0, while the handlers are not told of the clear. They stay
  // registered and dirty, so the next save writes their data again.
  EXPECT_EQ(manager.GetCoreVersion(), 0);
  a.calls.clear();
  ASSERT_TRUE(manager.SaveGame());
  EXPECT_EQ(a.calls, std::vector<std::string>{"get"});
  EXPECT_EQ(Stored("a")->data, "alpha");
}

}  // namespace
