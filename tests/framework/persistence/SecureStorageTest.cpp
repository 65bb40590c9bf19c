#include <gtest/gtest.h>

#include "PersistenceTestSupport.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SecureStorage.h"

using namespace Korvelsoft;
using namespace PersistenceTest;

namespace {

class SecureStorageTest : public StoreFixture {
 protected:
  SecureStorageSettings Settings(int32_t backupSlots = 1) {
    SecureStorageSettings s = FixtureSettings();
    s.backupSlots = backupSlots;
    s.saveOnQuit = false;
    return s;
  }
  std::unique_ptr<SecureStorage> Make(int32_t backupSlots = 1) {
    auto storage = std::make_unique<SecureStorage>(Settings(backupSlots));
    storage->Initialize();
    return storage;
  }
  // Saves one entry "n" = n and returns the key of the slot written.
  std::string SaveCounter(SecureStorage& s, int n) {
    s.SetInt("n", n);
    EXPECT_TRUE(s.Save(true));
    return s.PreferenceKey();
  }
  int32_t LastSlot() { return store->GetInt("_secured__LastSlot", 0); }
  int LoadedCounter(int32_t backupSlots = 1) { return Make(backupSlots)->GetInt("n", -1); }
};

TEST_F(SecureStorageTest, MissingKeysStopInitialization) {
  for (const char* key1 : {"", "  \t"}) {
    SecureStorageSettings s = Settings();
    s.key1 = key1;
    SecureStorage storage(s);
    EXPECT_FALSE(storage.AreKeysSet());
    try {
      storage.Initialize();
      FAIL();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), SecureStorage::MISSING_KEYS_MESSAGE);
    }
    EXPECT_FALSE(storage.IsInitialized());
  }
  // Without a cipher no key is needed.
  SecureStorageSettings plain = Settings();
  plain.key1 = "";
  plain.encrypted = false;
  SecureStorage storage(plain);
  storage.Initialize();
  EXPECT_TRUE(storage.IsInitialized());
}

TEST_F(SecureStorageTest, UnusableKeysWarnAndRunWithoutCipher) {
  SecureStorageSettings s = Settings();
  s.key1 = MakeKey1(Engine::Bytes(20, 1), Engine::Bytes(16, 2), s.key2);  // a key of a length AES lacks
  SecureStorage storage(s);
  storage.Initialize();
  EXPECT_TRUE(log.Contains("Could not load data"));
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
  storage.SetString("a", "b");
  ASSERT_TRUE(storage.Save(true));
  auto d = SecureStorage::DeserializeData(store->GetString(storage.PreferenceKey()), true, nullptr);
  ASSERT_TRUE(d);
  EXPECT_EQ(*d->Find("a"), "b");
  for (const auto& r : log.traced()) {
    EXPECT_EQ(r.text.find(s.key1), std::string::npos);  // keys are never logged
    EXPECT_EQ(r.text.find(s.key2), std::string::npos);
  }
}

TEST_F(SecureStorageTest, SlotsRotate) {
  struct Case {
    int32_t backupSlots;
    int32_t storedSlot;  // absent when INT32_MIN
    std::vector<std::string> keys;
    std::vector<int32_t> recorded;
  };
  const Case cases[] = {
      {1, INT32_MIN, {"_secured__1", "_secured_", "_secured__1"}, {1, 0, 1}},
      {0, INT32_MIN, {"_secured_", "_secured_"}, {0, 0}},
      {2, INT32_MIN, {"_secured__1", "_secured__2", "_secured_", "_secured__1"}, {1, 2, 0, 1}},
      // A negative stored slot reads the base key; the next slot is 0 or -1, the base key again.
      {1, -1, {"_secured_", "_secured__1"}, {0, 1}},
      {1, -2, {"_secured_", "_secured_", "_secured__1"}, {-1, 0, 1}},
  };
  for (const auto& c : cases) {
    store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope local(store);
    if (c.storedSlot != INT32_MIN) store->SetInt("_secured__LastSlot", c.storedSlot);
    auto storage = Make(c.backupSlots);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      int flushes = store->FlushCount();
      EXPECT_EQ(SaveCounter(*storage, static_cast<int>(i)), c.keys[i]) << c.backupSlots << " save " << i;
      EXPECT_EQ(LastSlot(), c.recorded[i]) << c.backupSlots << " save " << i;
      EXPECT_TRUE(store->HasKey(c.keys[i]));
      EXPECT_EQ(store->flushed(), store->values());  // the slot and its number are durable
      EXPECT_GE(store->FlushCount(), flushes + 2);
      EXPECT_EQ(LoadedCounter(c.backupSlots), static_cast<int>(i));
    }
  }
}

TEST_F(SecureStorageTest, SavesOnlyWhatChanged) {
  auto storage = Make();
  EXPECT_FALSE(storage->Save(true));  // nothing changed since the load
  storage->SetString("k", "v");
  EXPECT_TRUE(storage->Save(true));
  auto before = store->values();
  EXPECT_FALSE(storage->Save(true));
  EXPECT_EQ(store->values(), before);
  storage->SetString("k", "v");  // the same value still counts as a change
  EXPECT_TRUE(storage->hasChanged);
  EXPECT_TRUE(storage->Save(true));
  EXPECT_FALSE(storage->hasChanged);
}

TEST_F(SecureStorageTest, EntriesAndObjects) {
  auto storage = Make();
  struct Case {
    const char* text;
    int32_t expected;
  };
  for (const Case& c :
       {Case{"-5", -5}, Case{"abc", 42}, Case{"1x", 42}, Case{"2147483648", 42}, Case{" 7 ", 7}}) {
    storage->SetString("i", c.text);
    EXPECT_EQ(storage->GetInt("i", 42), c.expected) << c.text;
  }
  EXPECT_EQ(storage->GetInt("absent", 3), 3);
  EXPECT_EQ(storage->GetString("absent", "d"), "d");
  storage->SetInt("i", INT32_MIN);
  EXPECT_EQ(storage->GetString("i", ""), "-2147483648");

  SaveDataWrapper wrapper{"{\"coins\":5}", 2};
  storage->SetObject("SaveData", wrapper);
  EXPECT_EQ(storage->GetObject<SaveDataWrapper>("SaveData", std::nullopt), wrapper);
  EXPECT_EQ(storage->GetObject<SaveDataWrapper>("absent", std::nullopt), std::nullopt);
  storage->SetString("broken", "not a wrapper");
  EXPECT_EQ(storage->GetObject<SaveDataWrapper>("broken", SaveDataWrapper{"d", 9}),
            (SaveDataWrapper{"d", 9}));

  // An object that cannot be serialized leaves the stored section as it was.
  storage->hasChanged = false;
  storage->SetObject("SaveData", SaveDataWrapper{std::string("bad \x02"), 3});
  EXPECT_EQ(storage->GetObject<SaveDataWrapper>("SaveData", std::nullopt), wrapper);
  EXPECT_FALSE(storage->hasChanged);
  EXPECT_TRUE(log.ContainsSubstring("Error on Serialization: "));
}

TEST_F(SecureStorageTest, WritesBeforeLoadingAreRefused) {
  SecureStorage storage(Settings());
  storage.SetString("k", "v");
  EXPECT_FALSE(storage.hasChanged);
  EXPECT_FALSE(storage.Save(true));
  EXPECT_EQ(storage.GetString("k", "d"), "d");
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
  EXPECT_TRUE(store->values().empty());
}

TEST_F(SecureStorageTest, ClearSaveEmptiesEvenWithAnOlderSlotLeft) {
  auto storage = Make();
  SaveCounter(*storage, 1);
  SaveCounter(*storage, 2);
  storage->ClearSave();
  EXPECT_TRUE(storage->data->empty());
  EXPECT_FALSE(storage->hasChanged);
  EXPECT_FALSE(store->HasKey("_secured_"));
  EXPECT_TRUE(store->HasKey("_secured__1"));
  storage->Load();
  EXPECT_TRUE(storage->data->empty());
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

// A store that fails the slot number's write only: the new slot text is there, the record is not.
class FailingSlotNumberStore : public Engine::MemoryPreferenceStore {
 public:
  void SetInt(std::string_view key, int32_t value) override {
    if (fail) throw Engine::PreferenceStoreError("disk full");
    MemoryPreferenceStore::SetInt(key, value);
  }
  bool fail = true;
};

TEST_F(SecureStorageTest, AFailingStoreIsReportedAndRetried) {
  auto storage = Make();
  SaveCounter(*storage, 1);
  storage->SetInt("n", 2);
  store->SetFailWrites(true);
  EXPECT_FALSE(storage->Save(true));
  EXPECT_TRUE(storage->hasChanged);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
  store->SetFailWrites(false);
  EXPECT_TRUE(storage->Save(true));
  EXPECT_EQ(LoadedCounter(), 2);

  auto failing = std::make_shared<FailingSlotNumberStore>();
  Engine::PlayerPrefs::Scope local(failing);
  auto second = Make();
  failing->fail = false;
  SaveCounter(*second, 10);  // slot 1, recorded
  failing->fail = true;
  second->SetInt("n", 11);
  EXPECT_FALSE(second->Save(true));  // slot 0 written, its number not recorded
  EXPECT_TRUE(second->hasChanged);
  EXPECT_EQ(failing->GetInt("_secured__LastSlot", -1), 1);
  EXPECT_EQ(Make()->GetInt("n", -1), 10);  // the recorded slot still holds a complete save
  failing->fail = false;
  EXPECT_TRUE(second->Save(true));
  EXPECT_EQ(Make()->GetInt("n", -1), 11);
}

TEST_F(SecureStorageTest, AFailedSerializationWritesNothing) {
  auto storage = Make();
  SaveCounter(*storage, 1);
  auto before = store->values();
  storage->SetString("bad", std::string("\x01"));
  log.Clear();
  EXPECT_FALSE(storage->Save(true));
  EXPECT_EQ(store->values(), before);
  EXPECT_TRUE(log.ContainsSubstring("[SDIC] Write Exception "));
  EXPECT_TRUE(log.ContainsSubstring("Error on Serialization: "));
  EXPECT_TRUE(log.Contains("Save skipped due to previous error"));
  EXPECT_FALSE(storage->hasChanged);  // not retried until the next change
}

TEST_F(SecureStorageTest, ADamagedCurrentSlotFallsBackToTheNewestOlderSlot) {
  struct Case {
    const char* name;
    int32_t backupSlots;
    int32_t storedSlot;
    std::map<int32_t, std::string> slots;  // slot -> "good:N", "bad" or raw text
    int expected;                          // -1: empty storage
    std::string error;
  };
  const Case cases[] = {
      {"previous slot",
       1,
       1,
       {{0, "good:1"}, {1, "bad"}},
       1,
       "Save slot 1 could not be read, loading slot 0"},
      {"wraps around",
       2,
       0,
       {{0, "bad"}, {1, "good:1"}, {2, "good:2"}},
       2,
       "Save slot 0 could not be read, loading slot 2"},
      {"skips a damaged one",
       2,
       2,
       {{0, "good:0"}, {1, "bad"}, {2, "bad"}},
       0,
       "Save slot 2 could not be read, loading slot 0"},
      {"negative stored slot",
       1,
       -3,
       {{0, "bad"}, {1, "good:7"}},
       7,
       "Save slot 0 could not be read, loading slot 1"},
      {"none readable",
       1,
       1,
       {{0, "bad"}, {1, "bad"}},
       -1,
       "Save slot 1 could not be read, no older slot could be read either"},
      {"no backups",
       0,
       0,
       {{0, "bad"}},
       -1,
       "Save slot 0 could not be read, no older slot could be read either"},
      {"empty current slot", 1, 1, {{0, "good:1"}, {1, ""}}, -1, ""},
      {"blank current slot", 1, 1, {{0, "good:1"}, {1, " \n"}}, -1, ""},
      {"absent current slot", 1, 1, {{0, "good:1"}}, -1, ""},
  };
  for (const auto& c : cases) {
    store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope local(store);
    log.Clear();
    {
      auto writer = Make(c.backupSlots);
      for (const auto& [slot, content] : c.slots) {
        std::string text = content;
        if (content.rfind("good:", 0) == 0) {
          writer->SetString("n", content.substr(5));
          text = SerializationUtility::SerializeToBase64(*writer->data, true, writer->keystore->Cipher());
        } else if (content == "bad") {
          text = SerializationUtility::SerializeToBase64(*writer->data, true, nullptr);  // without the cipher
        }
        store->SetString(SecureStorage::SlotKey("_secured_", slot), text);
      }
    }
    store->SetInt("_secured__LastSlot", c.storedSlot);
    log.Clear();
    auto storage = Make(c.backupSlots);
    storage->hasChanged = true;
    storage->Load();
    ASSERT_TRUE(storage->IsInitialized()) << c.name;
    EXPECT_EQ(storage->GetInt("n", -1), c.expected) << c.name;
    if (c.expected == -1) {
      EXPECT_TRUE(storage->data->empty()) << c.name;
    }
    if (c.error.empty()) {
      EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << c.name;
    } else {
      EXPECT_TRUE(log.Contains(c.error)) << c.name;
      EXPECT_EQ(log.Count(Engine::LogType::Error), 2u) << c.name;  // once from Initialize, once from Load
    }
    EXPECT_EQ(store->GetInt("_secured__LastSlot", 99), c.storedSlot) << c.name;  // left as it was
    EXPECT_TRUE(storage->hasChanged) << c.name;
  }
}

TEST_F(SecureStorageTest, DestructionSavesOnceMoreWhenAsked) {
  for (bool saveOnQuit : {true, false}) {
    store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope local(store);
    {
      SecureStorageSettings s = Settings();
      s.saveOnQuit = saveOnQuit;
      SecureStorage storage(s);
      storage.Initialize();
      storage.SetString("quit", "yes");
    }
    EXPECT_EQ(LoadedCounter() == -1 && Make()->GetString("quit", "") == "yes", saveOnQuit) << saveOnQuit;
  }
}

}  // namespace

namespace {

// A store whose reads fail while `fail` is set.
class FailingReadStore : public Engine::MemoryPreferenceStore {
 public:
  std::string GetString(std::string_view key, std::string_view defaultValue) override {
    if (fail) throw Engine::PreferenceStoreError("I/O error");
    return MemoryPreferenceStore::GetString(key, defaultValue);
  }
  bool fail = false;
};

TEST_F(SecureStorageTest, AnUnreadableStoreRunsEmptyAndWritesNothing) {
  auto failing = std::make_shared<FailingReadStore>();
  Engine::PlayerPrefs::Scope local(failing);
  SaveCounter(*Make(), 5);
  auto before = failing->values();
  failing->fail = true;
  auto storage = Make();
  EXPECT_TRUE(storage->IsInitialized());
  EXPECT_EQ(storage->GetInt("n", -1), -1);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
  storage->SetInt("n", 6);
  EXPECT_FALSE(storage->Save(true));
  EXPECT_TRUE(log.Contains("Save skipped, the stored save could not be read"));
  EXPECT_EQ(failing->values(), before);
  failing->fail = false;
  storage->Load();  // a later load that works lifts the stop
  EXPECT_EQ(storage->GetInt("n", -1), 5);
  storage->SetInt("n", 7);
  EXPECT_TRUE(storage->Save(true));
}

TEST(SecureStorageSettingsTest, ValidationNamesTheFault) {
  SecureStorageSettings good = FixtureSettings();
  EXPECT_EQ(SecureStorage::ValidateSettings(good), "");
  SecureStorageSettings s = good;
  s.backupSlots = -1;
  EXPECT_EQ(SecureStorage::ValidateSettings(s), "backupSlots is -1; it must be 0 or more");
  s = good;
  s.key1 = "";
  EXPECT_EQ(SecureStorage::ValidateSettings(s), "key1 is empty");
  s.encrypted = false;
  EXPECT_EQ(SecureStorage::ValidateSettings(s), "");
  s = good;
  s.key2 = "another";
  EXPECT_NE(SecureStorage::ValidateSettings(s), "");
}

}  // namespace
