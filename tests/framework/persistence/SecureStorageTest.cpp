/*
 * Tests how SecureStorage keeps a dictionary of entries in a ring of preference slots: where a
 * save goes, which slot a load takes and when either is refused. A storage loads in Initialize,
 * gathers changes in memory and writes a whole slot together with its number on Save. Slot texts
 * are made by a writer storage or built by hand, and results are judged from the store, the log
 * and a second storage on the same store. Tests with several cases replace the fixture's store and
 * open a local PlayerPrefs scope, so that no case sees another's slots.
 */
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
  // Initialize also loads, so what is in the store at the time of this call decides what the
  // storage starts with.
  std::unique_ptr<SecureStorage> Make(int32_t backupSlots = 1) {
    auto storage = std::make_unique<SecureStorage>(Settings(backupSlots));
    storage->Initialize();
    return storage;
  }
  // Saves one entry "n" = n, with the save version every save holds, and returns the key of the
  // slot written.
  std::string SaveCounter(SecureStorage& s, int n) {
    s.SetInt("CoreVersion", 1);
    s.SetInt("n", n);
    EXPECT_TRUE(s.Save(true));
    // After a save the storage's key names the slot just written, no longer the one loaded.
    return s.PreferenceKey();
  }
  int32_t LastSlot() { return store->GetInt("_secured__LastSlot", 0); }
  static std::string Item(const std::string& key, const std::string& value) { return DictionaryItem(key, value); }
  static std::string Stored(const std::string& items, const Engine::AesCbc* cipher, bool compressed = true) {
    return StoredDictionaryText(items, cipher, compressed);
  }
  // A logged text matching `pattern`, where "*" stands for any text.
  bool HasMatch(const std::string& pattern) const {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return log.Contains(pattern);
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    for (const auto& r : log.traced())
      if (r.text.size() >= head.size() + tail.size() && r.text.rfind(head, 0) == 0 &&
          r.text.compare(r.text.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    return false;
  }
  // Reads through a new storage, so only what is in the store counts. The value -1 means that no
  // counter was found.
  int LoadedCounter(int32_t backupSlots = 1) { return Make(backupSlots)->GetInt("n", -1); }
};

TEST_F(SecureStorageTest, MissingKeysStopInitialization) {
  // A key of blanks counts as missing, just like an empty one.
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
    // The exception must not leave a storage that looks ready for use.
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
  // Decoding works with no cipher at all, which shows that the save was stored unenciphered.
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
  // After slot n comes (n + 1) % (backupSlots + 1), so two backups give 1, 2, 0, 1. Slot 0 has the
  // base key and a slot above 0 adds its number to it. For the largest number and two backups,
  // 2147483648 % 3 is 2, which is the slot recorded.
  const Case cases[] = {
      {1, INT32_MIN, {"_secured__1", "_secured_", "_secured__1"}, {1, 0, 1}},
      {0, INT32_MIN, {"_secured_", "_secured_"}, {0, 0}},
      {2, INT32_MIN, {"_secured__1", "_secured__2", "_secured_", "_secured__1"}, {1, 2, 0, 1}},
      // A negative stored slot reads the base key; the next slot is 0 or -1, the base key again.
      {1, -1, {"_secured_", "_secured__1"}, {0, 1}},
      {1, -2, {"_secured_", "_secured_", "_secured__1"}, {-1, 0, 1}},
      // The largest number must not overflow on its way to the next slot.
      {1, INT32_MAX, {"_secured_", "_secured__1"}, {0, 1}},
      {2, INT32_MAX, {"_secured__2", "_secured_"}, {2, 0}},
  };
  for (const auto& c : cases) {
    store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope local(store);
    // Must be set before the storage is made, since loading reads the number.
    if (c.storedSlot != INT32_MIN) store->SetInt("_secured__LastSlot", c.storedSlot);
    auto storage = Make(c.backupSlots);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      int flushes = store->FlushCount();
      EXPECT_EQ(SaveCounter(*storage, static_cast<int>(i)), c.keys[i]) << c.backupSlots << " save " << i;
      EXPECT_EQ(LastSlot(), c.recorded[i]) << c.backupSlots << " save " << i;
      EXPECT_TRUE(store->HasKey(c.keys[i]));
      EXPECT_EQ(store->flushed(), store->values());  // the slot and its number are durable
      EXPECT_EQ(store->FlushCount(), flushes + 1);    // in one commit
      // A new storage reads the counter after each save, so the recorded number must name the slot
      // that was just written.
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
  // The flag is raised by the call itself, without comparing values, and a successful save lowers
  // it.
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
  // The whole text must be a number within the int32 range, though blanks around it are allowed.
  // "1x" is not cut to 1, and 2147483648 is one too large, so both give the default 42.
  for (const Case& c :
       {Case{"-5", -5}, Case{"abc", 42}, Case{"1x", 42}, Case{"2147483648", 42}, Case{" 7 ", 7}}) {
    storage->SetString("i", c.text);
    EXPECT_EQ(storage->GetInt("i", 42), c.expected) << c.text;
  }
  EXPECT_EQ(storage->GetInt("absent", 3), 3);
  EXPECT_EQ(storage->GetString("absent", "d"), "d");
  storage->SetInt("i", INT32_MIN);
  // Numbers are kept as decimal text, so the same entry can be read either way.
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
  // The control character makes serialization fail, and that must happen before the old entry is
  // replaced.
  storage->SetObject("SaveData", SaveDataWrapper{std::string("bad \x02"), 3});
  EXPECT_EQ(storage->GetObject<SaveDataWrapper>("SaveData", std::nullopt), wrapper);
  EXPECT_FALSE(storage->hasChanged);
  EXPECT_TRUE(log.ContainsSubstring("Error on Serialization: "));
}

TEST_F(SecureStorageTest, WritesBeforeLoadingAreRefused) {
  // Initialize is not called here, so nothing is loaded that could be changed or saved.
  SecureStorage storage(Settings());
  storage.SetString("k", "v");
  EXPECT_FALSE(storage.hasChanged);
  EXPECT_FALSE(storage.Save(true));
  EXPECT_EQ(storage.GetString("k", "d"), "d");
  // One error for the refused write, save and read together.
  EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
  EXPECT_TRUE(store->values().empty());
}

TEST_F(SecureStorageTest, ClearSaveDeletesEverySlotAndTheNumber) {
  // With two backups the ring has slots 0 to 2. Number 5 lies outside it, so its slot can be found
  // only through the recorded number.
  for (int32_t stored : {0, 1, 5}) {
    store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope local(store);
    log.Clear();
    auto storage = Make(2);
    // Three saves fill slots 1, 2 and 0 in turn, so each slot of the ring has something to delete.
    SaveCounter(*storage, 1);
    SaveCounter(*storage, 2);
    SaveCounter(*storage, 3);
    if (stored == 5) store->SetString("_secured__5", store->GetString("_secured_"));
    store->SetInt("_secured__LastSlot", stored);
    storage->ClearSave();
    EXPECT_TRUE(storage->data->empty());
    EXPECT_FALSE(storage->hasChanged);
    // No older progress is left behind to be taken for a damaged save's backup.
    EXPECT_TRUE(store->values().empty()) << stored;
    // With slots and number both gone, the load sees a new installation and reports no damage.
    storage->Load();
    EXPECT_TRUE(storage->data->empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
  }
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
  // The change stays marked after a failed write, so the same Save can be repeated without setting
  // the value again.
  EXPECT_TRUE(storage->hasChanged);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
  store->SetFailWrites(false);
  EXPECT_TRUE(storage->Save(true));
  EXPECT_EQ(LoadedCounter(), 2);

  auto failing = std::make_shared<FailingSlotNumberStore>();
  Engine::PlayerPrefs::Scope local(failing);
  // Loading writes no slot number, so this works although the store is still set to fail.
  auto second = Make();
  failing->fail = false;
  SaveCounter(*second, 10);  // slot 1, recorded
  failing->fail = true;
  second->SetInt("n", 11);
  EXPECT_FALSE(second->Save(true));  // slot 0 written, its number not recorded
  EXPECT_TRUE(second->hasChanged);
  // The number still names slot 1, so a new storage takes 10 although slot 0 already holds a later
  // text.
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
  // The dictionary is stored as XML, which cannot hold this control character, so the whole save
  // fails.
  storage->SetString("bad", std::string("\x01"));
  log.Clear();
  EXPECT_FALSE(storage->Save(true));
  // Serialization comes before the first write, so neither a slot nor the number has changed.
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
  // The search goes backwards round the ring from the recorded slot. With slots 0 to 2 and 0
  // recorded, slot 2 is tried before slot 1, being the newer save. For number 5 in a ring of two,
  // slot 1 (5 % 2) is taken although slot 0 is good as well.
  const Case cases[] = {
      {"previous slot", 1, 1, {{0, "good:1"}, {1, "bad"}}, 1, "Save slot 1 could not be read (*), loading slot 0"},
      {"wraps around", 2, 0, {{0, "bad"}, {1, "good:1"}, {2, "good:2"}}, 2,
       "Save slot 0 could not be read (*), loading slot 2"},
      {"skips a damaged one", 2, 2, {{0, "good:0"}, {1, "bad"}, {2, "bad"}}, 0,
       "Save slot 2 could not be read (*), loading slot 0"},
      {"negative stored slot", 1, -3, {{0, "bad"}, {1, "good:7"}}, 7,
       "Save slot -3 could not be read (*), loading slot 1"},
      {"none readable", 1, 1, {{0, "bad"}, {1, "bad"}}, -1,
       "Save slot 1 could not be read (*), and no other slot holds a complete save"},
      {"no backups", 0, 0, {{0, "bad"}}, -1,
       "Save slot 0 could not be read (*), and no other slot holds a complete save"},
      // A missing current slot beside a complete one is damage (a cleared save has no slot left).
      {"empty current slot", 1, 1, {{0, "good:1"}, {1, ""}}, 1, "Save slot 1 is missing, loading slot 0"},
      {"absent current slot", 1, 1, {{0, "good:1"}}, 1, "Save slot 1 is missing, loading slot 0"},
      {"blank current slot", 1, 1, {{0, "good:1"}, {1, " \n"}}, 1, "Save slot 1 could not be read (*), loading slot 0"},
      {"number beyond the ring", 1, 5, {{0, "good:4"}, {1, "good:3"}}, 3, "Save slot 5 is missing, loading slot 1"},
      {"largest number", 1, INT32_MAX, {{1, "good:3"}}, 3, "Save slot 2147483647 is missing, loading slot 1"},
      {"nothing stored", 1, 1, {}, -1, ""},
      // A dictionary read only in part, or without the save version, is not a complete save.
      {"cut short", 1, 1, {{0, "good:1"}, {1, "duplicate"}}, 1,
       "Save slot 1 could not be read to its end, loading slot 0"},
      {"without the version", 1, 1, {{0, "good:1"}, {1, "versionless"}}, 1,
       "Save slot 1 holds no save version, loading slot 0"},
      {"empty dictionary", 1, 1, {{0, "good:1"}, {1, "empty"}}, 1,
       "Save slot 1 holds no save version, loading slot 0"},
      // Nothing better there: what the slot held up to its damage is kept.
      {"only cut short", 1, 1, {{0, "bad"}, {1, "duplicate"}}, 9,
       "Save slot 1 could not be read to its end, and no other slot holds a complete save"},
  };
  for (const auto& c : cases) {
    store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope local(store);
    log.Clear();
    {
      // This storage supplies the cipher and the dictionary to serialize. It never calls Save, so
      // the slots hold just what the case lists.
      auto writer = Make(c.backupSlots);
      const Engine::AesCbc* cipher = writer->keystore->Cipher();
      for (const auto& [slot, content] : c.slots) {
        // A content that matches no word below, such as the empty or blank text, is stored as it
        // is.
        std::string text = content;
        if (content.rfind("good:", 0) == 0) {
          writer->SetInt("CoreVersion", 1);
          writer->SetString("n", content.substr(5));
          text = SerializationUtility::SerializeToBase64(*writer->data, true, cipher);
        } else if (content == "bad") {
          // The dictionary is well formed but was not enciphered, so a reader that uses the key
          // cannot decode it.
          text = SerializationUtility::SerializeToBase64(*writer->data, true, nullptr);  // without the cipher
        } else if (content == "duplicate" || content == "versionless" || content == "empty") {
          // In "duplicate", "n" comes first and the version is there. The reader gets as far as
          // the repeated version, which is why the last case can still keep 9.
          std::string items = content == "empty" ? "" : Item("n", "9");
          if (content == "duplicate") items += Item("CoreVersion", "1") + Item("CoreVersion", "1");
          text = Stored(items, cipher);
        }
        store->SetString(SecureStorage::SlotKey("_secured_", slot), text);
      }
    }
    // Written after the slots, straight into the store, so that it can name a slot that is missing
    // or outside the ring.
    store->SetInt("_secured__LastSlot", c.storedSlot);
    log.Clear();
    auto storage = Make(c.backupSlots);
    // Raised before the second load to show at the end that loading leaves the flag alone.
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
      EXPECT_TRUE(HasMatch(c.error)) << c.name;
      // Once from Initialize, once from Load (a cut-short read also logs the reader's error).
      EXPECT_EQ(log.Count(Engine::LogType::Error), c.slots.count(1) && c.slots.at(1) == "duplicate" ? 4u : 2u)
          << c.name;
    }
    EXPECT_EQ(store->GetInt("_secured__LastSlot", 99), c.storedSlot) << c.name;  // left as it was
    EXPECT_TRUE(storage->hasChanged) << c.name;
  }
}

TEST_F(SecureStorageTest, TheSaveAfterAFallbackGoesOverTheDamagedSlot) {
  struct Case {
    int32_t backupSlots;
    int32_t storedSlot;
    std::vector<int32_t> damaged;
    int32_t loaded;                 // the slot the fallback loads
    std::vector<std::string> keys;  // written by the next saves, in order
  };
  // The next save goes to the slot after the one loaded, not after the one recorded. With 0 loaded
  // and 2 recorded it writes 1, 2, 0, so the only good copy is overwritten last.
  const Case cases[] = {
      {1, 1, {1}, 0, {"_secured__1", "_secured_"}},
      {2, 2, {2}, 1, {"_secured__2", "_secured_", "_secured__1"}},
      {2, 2, {1, 2}, 0, {"_secured__1", "_secured__2", "_secured_"}},
  };
  for (const auto& c : cases) {
    store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope local(store);
    {
      auto writer = Make(c.backupSlots);
      // One save more than there are backups fills the whole ring.
      for (int n = 0; n <= c.backupSlots; ++n) SaveCounter(*writer, 100 + n);
    }
    for (int32_t slot : c.damaged) store->SetString(SecureStorage::SlotKey("_secured_", slot), "AAAA");
    store->SetInt("_secured__LastSlot", c.storedSlot);
    const std::string good = store->GetString(SecureStorage::SlotKey("_secured_", c.loaded));
    auto storage = Make(c.backupSlots);
    // Until the next save the two keys differ: one names the slot the data came from, the other
    // still follows the recorded number.
    EXPECT_EQ(storage->LoadedSlotKey(), SecureStorage::SlotKey("_secured_", c.loaded));
    EXPECT_EQ(storage->PreferenceKey(), SecureStorage::SlotKey("_secured_", c.storedSlot));
    for (size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(SaveCounter(*storage, static_cast<int>(i)), c.keys[i]) << c.backupSlots << " save " << i;
      // The last save of a case goes over the loaded slot itself, so the good copy is compared
      // only before that.
      if (i + 1 < c.keys.size()) {  // the copy that was loaded outlives the damaged slots
        EXPECT_EQ(store->GetString(SecureStorage::SlotKey("_secured_", c.loaded)), good);
      }
      EXPECT_EQ(LoadedCounter(c.backupSlots), static_cast<int>(i));
    }
  }
}

TEST_F(SecureStorageTest, AKillAtAnyMomentOfASaveLeavesTheOldSaveOrTheNew) {
  // The old order wrote the slot and then, in a second commit, its number: a kill between the two
  // left the new save stored but not named, and the next load took the older one.
  for (int flushes = 0; flushes <= 2; ++flushes) {
    store = std::make_shared<Engine::MemoryPreferenceStore>();
    Engine::PlayerPrefs::Scope local(store);
    auto storage = Make();
    SaveCounter(*storage, 1);
    storage->SetInt("n", 2);
    store->KillAfterFlushes(flushes);
    const bool saved = storage->Save(true);
    store->KillAfterFlushes(-1);
    // Leaves only what was flushed, as a restarted process would find it.
    store->DiscardUnflushed();
    bool newTextDurable = false;
    // The number entry is skipped because it is no text, and std::get would throw on it. In the
    // slots, "n" equal to "2" marks the new save.
    for (const auto& [key, value] : store->flushed())
      if (key != "_secured__LastSlot" && SecureStorage::DeserializeData(std::get<std::string>(value), true,
                                                                        storage->keystore->Cipher())
                                             ->Find("n")
                                             ->compare("2") == 0)
        newTextDurable = true;
    const int loaded = LoadedCounter();
    EXPECT_TRUE(loaded == 1 || loaded == 2) << flushes;
    // The new text and its number share one commit. If the text is durable, the next load must
    // find it, and if not, the old save must still be named.
    EXPECT_EQ(loaded == 2, newTextDurable) << "killed after " << flushes << " flushes";
    // A save reported as done has to be there after the kill.
    if (saved) {
      EXPECT_EQ(loaded, 2);
    }
  }
}

TEST_F(SecureStorageTest, SavesBeyondMaxSaveBytesAreRefusedBothWays) {
  SecureStorageSettings s = Settings();
  // Small enough that one entry of 5000 characters goes beyond it.
  s.maxSaveBytes = 4096;
  SecureStorage storage(s);
  storage.Initialize();
  SaveCounter(storage, 1);
  const auto before = store->values();
  // Refused when written: the game never stores what it could not read back.
  storage.SetString("big", std::string(5000, 'x'));
  log.Clear();
  EXPECT_FALSE(storage.Save(true));
  // The size is checked before anything is stored, so the earlier save stays in place.
  EXPECT_EQ(store->values(), before);
  EXPECT_TRUE(log.ContainsSubstring("larger than the limit of 4096 bytes"));
  EXPECT_TRUE(log.Contains("Save skipped due to previous error"));

  // Refused when read: a slot that inflates beyond the limit counts as damaged.
  const Engine::AesCbc* cipher = storage.keystore->Cipher();
  // Goes into slot 0 by hand, while the first save is in slot 1. The load refuses slot 0 and falls
  // back, which gives the counter 1.
  store->SetString("_secured_", Stored(Item("CoreVersion", "1") + Item("big", std::string(5000, 'x')), cipher));
  store->SetInt("_secured__LastSlot", 0);
  log.Clear();
  storage.Load();
  EXPECT_EQ(storage.GetInt("n", -1), 1);
  EXPECT_TRUE(log.ContainsSubstring("inflates to more than 4096 bytes"));
  // CheckSaveText returns an empty text for a usable save and the reason for any other.
  EXPECT_NE(storage.CheckSaveText(store->GetString("_secured_")), "");
  // Uncompressed, and a text longer than any save of the limit: refused without decoding.
  SecureStorageSettings plain = s;
  plain.compressed = false;
  SecureStorage uncompressed(plain);
  uncompressed.Initialize();
  EXPECT_NE(uncompressed.CheckSaveText(Stored(Item("CoreVersion", "1") + Item("big", std::string(5000, 'x')),
                                              uncompressed.keystore->Cipher(), false)),
            "");
  // A small save in the same form passes, so the refusal above is due to the size and not to the
  // missing compression.
  EXPECT_EQ(uncompressed.CheckSaveText(Stored(Item("CoreVersion", "1"), uncompressed.keystore->Cipher(), false)),
            "");
  // One base64 group above the longest text a save of 4096 bytes can have.
  EXPECT_NE(storage.CheckSaveText(std::string(SerializationUtility::MaxTextLength(4096) + 4, 'A')).find("more than"),
            std::string::npos);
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
      // No Save follows, so only the destructor can bring this entry into the store.
      storage.SetString("quit", "yes");
    }
    // The counter is never set here, so it reads -1 either way, and the entry must be found
    // exactly when saveOnQuit is on.
    EXPECT_EQ(LoadedCounter() == -1 && Make()->GetString("quit", "") == "yes", saveOnQuit) << saveOnQuit;
  }
}

}  // namespace

namespace {

// A store whose reads fail while `fail` is set.
class FailingReadStore : public Engine::MemoryPreferenceStore {
 public:
  // Only text reads fail. The slot number can still be read, so the error comes when the slot
  // itself is fetched.
  std::string GetString(std::string_view key, std::string_view defaultValue) override {
    if (fail) throw Engine::PreferenceStoreError("I/O error");
    return MemoryPreferenceStore::GetString(key, defaultValue);
  }
  bool fail = false;
};

TEST_F(SecureStorageTest, AnUnreadableStoreRunsEmptyAndWritesNothing) {
  auto failing = std::make_shared<FailingReadStore>();
  Engine::PlayerPrefs::Scope local(failing);
  // The temporary storage ends with this statement, after its save has reached the store.
  SaveCounter(*Make(), 5);
  auto before = failing->values();
  failing->fail = true;
  auto storage = Make();
  // The read error is logged but not thrown, so the program can run on with an empty dictionary.
  EXPECT_TRUE(storage->IsInitialized());
  EXPECT_EQ(storage->GetInt("n", -1), -1);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
  storage->SetInt("n", 6);
  // Emptiness here does not mean that there is no save. Writing now could replace good progress
  // with almost nothing, so saving stops until a load succeeds.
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
  // An empty text means that the settings can be used.
  EXPECT_EQ(SecureStorage::ValidateSettings(good), "");
  SecureStorageSettings s = good;
  s.backupSlots = -1;
  EXPECT_EQ(SecureStorage::ValidateSettings(s), "backupSlots is -1; it must be 0 or more");
  s = good;
  s.key1 = "";
  EXPECT_EQ(SecureStorage::ValidateSettings(s), "key1 is empty");
  // Without encryption the keys are not needed, so the empty key1 is no longer a fault.
  s.encrypted = false;
  EXPECT_EQ(SecureStorage::ValidateSettings(s), "");
  s = good;
  // key1 is made with the help of key2, as in MakeKey1(key, iv, key2), so with a different key2
  // the pair no longer fits together.
  s.key2 = "another";
  EXPECT_NE(SecureStorage::ValidateSettings(s), "");
}

}  // namespace
