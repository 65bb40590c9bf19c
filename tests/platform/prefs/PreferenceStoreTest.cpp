/*
 * Checks the preference stores at three levels. A typed suite runs one shared contract against the
 * memory and SQLite stores through their common interface. Separate tests then cover what is
 * special to each: durability, checkpoints and unusable files for SQLite, simulated crashes and
 * write failures for memory. The last test covers the scope that decides which store the static
 * PlayerPrefs calls reach. SQLite tests work in temporary folders that are removed when the test
 * ends.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"

using namespace Engine;

namespace {

class TempFolder {
 public:
  TempFolder() {
    // Must be a writable array, because mkdtemp replaces the X's in place with the name it chose.
    char pattern[] = "/tmp/pitfray-prefs-XXXXXX";
    _path = mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(_path); }
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

// The contract every store keeps.
template <class Store>
class PreferenceStoreContract : public testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> Make() {
    // The branch not taken is discarded for each store type, so the memory store needs no
    // constructor that takes a path.
    if constexpr (std::is_same_v<Store, SqlitePreferenceStore>)
      return std::make_unique<Store>(_folder.path());
    else
      return std::make_unique<Store>();
  }
  // Outlives the store, which is local to the test body, so the database is closed before its
  // folder is removed.
  TempFolder _folder;
};

using Stores = testing::Types<MemoryPreferenceStore, SqlitePreferenceStore>;
TYPED_TEST_SUITE(PreferenceStoreContract, Stores);

TYPED_TEST(PreferenceStoreContract, StringsIntsAndKinds) {
  // `this->` is needed because the fixture is a template base, whose members are not found by
  // plain name.
  auto store = this->Make();
  EXPECT_EQ(store->GetString("absent"), "");
  EXPECT_EQ(store->GetString("absent", "dflt"), "dflt");
  EXPECT_EQ(store->GetInt("absent", 7), 7);
  EXPECT_FALSE(store->HasKey("absent"));

  // The explicit length keeps all four bytes; without it the string would end at the zero byte and
  // hold only "a".
  const std::string binary("a\0b\xFF", 4);
  store->SetString("s", binary);
  store->SetString("", "empty key");
  store->SetString("e", "");
  store->SetInt("i", INT32_MIN);
  EXPECT_EQ(store->GetString("s"), binary);
  EXPECT_EQ(store->GetString(""), "empty key");
  // A stored empty string counts as a value, so the default is not used.
  EXPECT_EQ(store->GetString("e", "dflt"), "");
  EXPECT_TRUE(store->HasKey("e"));
  EXPECT_EQ(store->GetInt("i", 0), INT32_MIN);
  // A key read as the other kind gives the default.
  EXPECT_EQ(store->GetInt("s", 3), 3);
  EXPECT_EQ(store->GetString("i", "x"), "x");

  store->SetInt("s", 5);  // a key changes kind on write
  EXPECT_EQ(store->GetInt("s", 0), 5);
  store->DeleteKey("s");
  // Deleting a key that does not exist is not an error.
  store->DeleteKey("never there");
  EXPECT_FALSE(store->HasKey("s"));
  EXPECT_EQ(store->GetInt("s", 9), 9);
  store->Flush();
  // A second flush with nothing new to commit must also succeed and leave the values alone.
  store->Flush();
  EXPECT_EQ(store->GetString(""), "empty key");
}

// A child process commits one set of values, changes them without a flush and exits; the parent
// then opens the same folder and must see only the committed set.
TEST(SqlitePreferenceStoreTest, FlushedWritesSurviveAndUnflushedOnesDieWithTheProcess) {
  TempFolder folder;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* store = new SqlitePreferenceStore(folder.path());
    store->SetString("kept", "one");
    store->SetInt("slot", 1);
    store->Flush();
    store->SetString("kept", "two");
    store->SetString("lost", "never flushed");
    store->DeleteKey("slot");
    // Skipping destructors also keeps the child's copy of `folder` from deleting the directory the
    // parent is about to read.
    _exit(0);  // no destructor: what a crash does
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));

  EXPECT_TRUE(std::filesystem::exists(folder.path() + "/prefs.sqlite3"));
  {
    SqlitePreferenceStore store(folder.path());
    // The later "two", the new key "lost" and the deletion of "slot" were all in the uncommitted
    // part, so the values from before them are back.
    EXPECT_EQ(store.GetString("kept"), "one");
    EXPECT_EQ(store.GetInt("slot", 0), 1);
    EXPECT_FALSE(store.HasKey("lost"));
    // Not flushed here: the end of this block destroys the store, which commits it before
    // `reopened` opens the file.
    store.SetString("closing", "committed by the destructor");
  }
  SqlitePreferenceStore reopened(folder.path());
  EXPECT_EQ(reopened.GetString("closing"), "committed by the destructor");
}

// A backup tool, or a player moving the file by hand, copies prefs.sqlite3 alone: what was
// committed must be in it after a checkpoint, not only in the write-ahead log beside it.
TEST(SqlitePreferenceStoreTest, ACheckpointPutsTheCommitsIntoTheMainFile) {
  TempFolder folder, copy;
  const std::string copied = copy.path() + "/prefs.sqlite3";
  // Stays open throughout, since SQLite itself moves the log into the main file when the last
  // connection closes.
  SqlitePreferenceStore store(folder.path());
  auto copyMainFile = [&] {
    std::filesystem::copy_file(folder.path() + "/prefs.sqlite3", copied,
                               std::filesystem::copy_options::overwrite_existing);
  };
  store.SetString("slot", "committed");
  store.Flush();
  copyMainFile();
  // A missing key reads as "", which shows that the flushed value had not reached the main file.
  EXPECT_EQ(SqlitePreferenceStore(copy.path()).GetString("slot"), "") << "still in the log only";
  std::filesystem::remove(copied);

  store.SetString("pending", "not yet");
  store.Checkpoint();  // a pending transaction is neither committed nor disturbed
  store.Flush();
  // The first checkpoint ran while "pending" was uncommitted, so a second one after the flush is
  // needed to move it into the main file.
  store.Checkpoint();
  copyMainFile();
  SqlitePreferenceStore fromCopy(copy.path());
  EXPECT_EQ(fromCopy.GetString("slot"), "committed");
  EXPECT_EQ(fromCopy.GetString("pending"), "not yet");
}

TEST(SqlitePreferenceStoreTest, CreatesItsFolderAndRejectsAnUnusableFile) {
  TempFolder folder;
  std::string nested = folder.path() + "/a/b";
  { SqlitePreferenceStore store(nested); }
  EXPECT_TRUE(std::filesystem::exists(nested + "/prefs.sqlite3"));

  std::filesystem::create_directories(folder.path() +
                                      "/bad/prefs.sqlite3");  // a folder where the file belongs
  EXPECT_THROW(SqlitePreferenceStore(folder.path() + "/bad"), PreferenceStoreError);
  std::filesystem::create_directories(folder.path() + "/junk");
  FILE* f = fopen((folder.path() + "/junk/prefs.sqlite3").c_str(), "w");
  fputs("this is not a database, it only has a database's name", f);
  // Closing writes out the buffered text, so the store finds the junk content and not an empty
  // file.
  fclose(f);
  EXPECT_THROW(SqlitePreferenceStore(folder.path() + "/junk"), PreferenceStoreError);
}

// The store falls back to its last flushed state: "1" is flushed, "2" is discarded, and "3" is
// refused while writes fail. The flush that throws is not counted, so the count stays at 1.
TEST(MemoryPreferenceStoreTest, SimulatesCrashesAndFailingWrites) {
  MemoryPreferenceStore store;
  store.SetString("a", "1");
  store.Flush();
  store.SetString("a", "2");
  store.DiscardUnflushed();
  EXPECT_EQ(store.GetString("a"), "1");

  store.SetFailWrites(true);
  EXPECT_THROW(store.SetString("a", "3"), PreferenceStoreError);
  EXPECT_THROW(store.SetInt("b", 1), PreferenceStoreError);
  EXPECT_THROW(store.DeleteKey("a"), PreferenceStoreError);
  EXPECT_THROW(store.Flush(), PreferenceStoreError);
  EXPECT_EQ(store.GetString("a"), "1");  // reads still work
  EXPECT_EQ(store.FlushCount(), 1);
}

TEST(PlayerPrefsTest, ScopeReplacesAndRestoresTheCurrentStore) {
  auto outer = std::make_shared<MemoryPreferenceStore>();
  auto inner = std::make_shared<MemoryPreferenceStore>();
  PlayerPrefs::Scope a(outer);
  PlayerPrefs::SetInt("k", 1);
  {
    PlayerPrefs::Scope b(inner);
    EXPECT_EQ(&PlayerPrefs::Current(), inner.get());
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetString("k", "inner");
  }
  // The inner scope has ended and put the outer store back. Each store kept its own "k": the
  // number 1 outside, the string "inner" inside.
  EXPECT_EQ(&PlayerPrefs::Current(), outer.get());
  EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 1);
  EXPECT_EQ(inner->GetString("k"), "inner");
}

}  // namespace
