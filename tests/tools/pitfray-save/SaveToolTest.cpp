/*
 * Calls the save tool's entry point with argument lists and checks its exit status, its output and
 * what it leaves in the preference store. Saves are first written through the game's own save
 * manager with the shipped settings, into folders below a temporary root that each test creates
 * and removes. Tests that must show a save untouched compare it before and after, either as
 * inspect prints it or as the raw slot texts.
 */
#include "tools/pitfray-save/SaveTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PersistenceTestSupport.h"
#include "framework/core/CoreSettings.h"
#include "framework/persistence/SaveGameManager.h"
#include "platform/codec/Json.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "ShippedContentDir.h"

namespace fs = std::filesystem;
using Pitfray::Testing::kContent;

namespace {

// What one run of the tool left behind. The tests expect status 0 for success, 1 for a refused
// import, 2 for bad arguments or content, and 3 when there is no save to read.
struct Result {
  int status;
  std::string out, err;
};

// Stays dirty whatever it is told, so a save made from it never finds the section unchanged. Its
// text is constant, so the tests can compare it literally.
class FixedSection : public Korvelsoft::ISaveDataHandler {
 public:
  std::string SaveDataKey() const override { return "SaveData"; }
  int32_t SaveDataVersion() const override { return 1; }
  bool IsDirtySaveData() const override { return true; }
  void SetIsDirtySaveData(bool) override {}
  void CreateNewSaveData() override {}
  std::optional<std::string> GetSaveData() override {
    return std::string(R"({"playerGold":155,"levelIndex":3,"firstTimeUser":false,"totalLevelsPlayed":4})");
  }
  void LoadSaveDataWrapper(const Korvelsoft::SaveDataWrapper&) override {}
  void ReloadSaveDataWrapper(const Korvelsoft::SaveDataWrapper*) override {}
};

class SaveToolTest : public testing::Test {
 protected:
  SaveToolTest() {
    // Process id and test name together keep parallel runs and neighbouring tests out of each
    // other's folders. The test name is available here because the fixture is constructed while
    // its test is already current.
    root = fs::temp_directory_path() / ("pitfray-save-test-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    Engine::Debug::SetQuiet(true);
  }
  ~SaveToolTest() override {
    Engine::Debug::SetQuiet(false);
    fs::remove_all(root);
  }

  Result Run(std::vector<std::string> args) {
    // The shipped content folder always comes first, so a test that passes its own --content gives
    // the option twice. The pointers refer to the strings in args, which live until the tool has
    // returned.
    std::vector<const char*> argv{"pitfray-save", "--content", kContent.c_str()};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    int status = Pitfray::RunSaveTool(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
  }
  std::string Dir(const std::string& name) { return (root / name).string(); }
  std::string WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(root / name, std::ios::binary) << text;
    return (root / name).string();
  }

  // A save as the game writes it, plus an entry that is not a section.
  void MakeGameSave(const std::string& dir) {
    // These are the settings from the content folder that Run hands to the tool, so both sides
    // work with the same keys and limits.
    Korvelsoft::CoreSettings settings = Korvelsoft::LoadCoreSettings(kContent + "/settings/core.json");
    auto store = std::make_shared<Engine::SqlitePreferenceStore>(dir);
    // Makes the folder's store the current one for this function. It is declared before the
    // manager, so it is still in place when the manager is destroyed.
    Engine::PlayerPrefs::Scope scope(store);
    Korvelsoft::SaveGameManager manager(settings.secure);
    FixedSection section;
    manager.RegisterSaveGameHandler(section);
    manager.CreateOrLoadSaveData(true);
    manager.secure.SetString("Note", "plain text");
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(manager.SaveGame());
  }

  fs::path root;
};

TEST_F(SaveToolTest, InspectShowsTheEntriesInOrder) {
  MakeGameSave(Dir("a"));
  Result r = Run({"--save-dir", Dir("a"), "inspect"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto json = Engine::Json::Parse(r.out);
  std::vector<std::string> keys;
  for (const auto& [k, v] : json.members()) keys.push_back(k);
  // Sorting by name would put CoreVersion first, so this order cannot come from an alphabetical
  // listing.
  EXPECT_EQ(keys, (std::vector<std::string>{"Note", "SaveData", "CoreVersion"}));
  EXPECT_EQ(json["CoreVersion"], "1");
  EXPECT_EQ(json["Note"], "plain text");
  EXPECT_EQ(json["SaveData"]["version"], 1);
  // The section's JSON stays one string inside the output; it is not unfolded into nested members.
  EXPECT_EQ(json["SaveData"]["data"],
            R"({"playerGold":155,"levelIndex":3,"firstTimeUser":false,"totalLevelsPlayed":4})");
  EXPECT_TRUE(r.err.empty());
}

TEST_F(SaveToolTest, ExportThenImportIntoAFreshFolderGivesTheSameSave) {
  MakeGameSave(Dir("a"));
  Result exported = Run({"--save-dir", Dir("a"), "export"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string file = WriteFile("save.txt", exported.out);

  Result imported = Run({"--save-dir", Dir("b"), "import", file});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // Compares keys, values and their order as inspect prints them, so the stored texts themselves
  // need not be equal.
  EXPECT_EQ(Run({"--save-dir", Dir("b"), "inspect"}).out, Run({"--save-dir", Dir("a"), "inspect"}).out);
}

TEST_F(SaveToolTest, ARefusedImportLeavesTheSaveAlone) {
  MakeGameSave(Dir("a"));
  const std::string before = Run({"--save-dir", Dir("a"), "inspect"}).out;
  for (const std::string& text : {std::string(""), std::string("garbage"), std::string("QUJDRA==")}) {
    SCOPED_TRACE(text);
    Result r = Run({"--save-dir", Dir("a"), "import", WriteFile("bad.txt", text)});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a save"), std::string::npos);
    // One newline means the whole report is a single line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  }
  EXPECT_EQ(Run({"--save-dir", Dir("a"), "inspect"}).out, before);
  EXPECT_EQ(Run({"--save-dir", Dir("a"), "import", (root / "missing.txt").string()}).status, 1);
}

// Everything in the store, for telling whether a command changed it.
std::map<std::string, std::string> StoreContents(const std::string& dir) {
  // Reads the raw slot texts directly from the store, without the save manager, so that looking at
  // them cannot itself load or rotate a save.
  auto store = std::make_shared<Engine::SqlitePreferenceStore>(dir);
  std::map<std::string, std::string> out;
  for (const char* key : {"_secured_", "_secured__1", "_secured__2"}) out[key] = store->GetString(key);
  // The default -99 marks an absent entry, which a default of 0 could not be told from a stored 0.
  out["_secured__LastSlot"] = std::to_string(store->GetInt("_secured__LastSlot", -99));
  return out;
}

TEST_F(SaveToolTest, ExportChangesNothingAndTakesWhatLoads) {
  MakeGameSave(Dir("a"));
  MakeGameSave(Dir("a"));  // both slots hold a save
  const auto before = StoreContents(Dir("a"));
  Result exported = Run({"--save-dir", Dir("a"), "export"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(StoreContents(Dir("a")), before) << "an export must not rotate the slots";
  // LastSlot names the current slot: "1" means _secured__1, otherwise _secured_. The export is
  // that slot's text unchanged, plus one newline.
  EXPECT_EQ(exported.out, before.at(before.at("_secured__LastSlot") == "1" ? "_secured__1" : "_secured_") + "\n");

  // A damaged current slot: the export is the older slot the game would load.
  {
    auto store = std::make_shared<Engine::SqlitePreferenceStore>(Dir("a"));
    // Only the current slot's text is overwritten. LastSlot still points at it, so the tool has to
    // find the damage and fall back by itself.
    store->SetString(store->GetInt("_secured__LastSlot", 0) == 1 ? "_secured__1" : "_secured_", "AAAA");
    store->Flush();
  }
  const auto damaged = StoreContents(Dir("a"));
  Result fallback = Run({"--save-dir", Dir("a"), "export"});
  ASSERT_EQ(fallback.status, 0) << fallback.err;
  EXPECT_EQ(StoreContents(Dir("a")), damaged);
  // The choice is the reverse of the one above: with LastSlot "1" the older save is in _secured_.
  EXPECT_EQ(fallback.out, damaged.at(damaged.at("_secured__LastSlot") == "1" ? "_secured_" : "_secured__1") + "\n");
  // The text still has its final newline, so this also shows that import accepts an export exactly
  // as printed.
  Result imported = Run({"--save-dir", Dir("b"), "import", WriteFile("save.txt", fallback.out)});
  EXPECT_EQ(imported.status, 0) << imported.err;
}

TEST_F(SaveToolTest, ImportRefusesPartialOversizedAndOddlyNamedFiles) {
  MakeGameSave(Dir("a"));
  const auto before = StoreContents(Dir("a"));
  Korvelsoft::CoreSettings settings = Korvelsoft::LoadCoreSettings(kContent + "/settings/core.json");
  Korvelsoft::SecureStorage keys(settings.secure);
  {
    // Initialize runs against an empty memory store, so preparing the cipher touches neither the
    // save under test nor any other store. The scope ends before the tool runs.
    Engine::PlayerPrefs::Scope scope(std::make_shared<Engine::MemoryPreferenceStore>());
    keys.saveOnQuit = false;
    keys.Initialize();
  }
  // The cipher comes from the keystore inside keys, so keys has to outlive the two texts built
  // below.
  const Engine::AesCbc* cipher = keys.keystore->Cipher();
  using PersistenceTest::DictionaryItem;
  // Compressed and enciphered the way a real save is, so what is wrong is the content: here the
  // same key twice, and below a section without a CoreVersion.
  const std::string partial = PersistenceTest::StoredDictionaryText(
      DictionaryItem("CoreVersion", "1") + DictionaryItem("CoreVersion", "1"), cipher);
  const std::string versionless = PersistenceTest::StoredDictionaryText(DictionaryItem("SaveData", "x"), cipher);
  for (const std::string& text : {partial, versionless}) {
    Result r = Run({"--save-dir", Dir("a"), "import", WriteFile("partial.txt", text)});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a save"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }

  // Larger than any save may be: refused by its size, unread.
  const std::string big = WriteFile("big.txt", "");
  // Growing an empty file to one byte past the limit needs no text of that size in memory.
  fs::resize_file(big, static_cast<uintmax_t>(settings.secure.maxSaveBytes) + 1);
  Result r = Run({"--save-dir", Dir("a"), "import", big});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("more than maxSaveBytes"), std::string::npos) << r.err;

  const std::string odd = WriteFile("line\nbreak.txt", "garbage");
  r = Run({"--save-dir", Dir("a"), "import", odd});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // The line break in the file's name must appear as a backslash and an n, or the report would
  // spread over two lines.
  EXPECT_NE(r.err.find("line\\nbreak.txt"), std::string::npos) << r.err;
  EXPECT_EQ(StoreContents(Dir("a")), before);
}

TEST_F(SaveToolTest, ClearRemovesTheSave) {
  MakeGameSave(Dir("a"));
  // The second save fills the other slot, so clear has to remove both.
  MakeGameSave(Dir("a"));
  EXPECT_EQ(Run({"--save-dir", Dir("a"), "clear"}).status, 0);
  // Reading -99 shows that LastSlot was removed and not merely reset to 0.
  for (const auto& [key, value] : StoreContents(Dir("a")))
    EXPECT_EQ(value, key == "_secured__LastSlot" ? "-99" : "") << key;
  Result r = Run({"--save-dir", Dir("a"), "inspect"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "pitfray-save: no save in " + Dir("a") + "\n");
}

TEST_F(SaveToolTest, NoSaveAndBadArguments) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // A missing save is an error for inspect and export but not for clear, which has nothing left to
  // do. The other cases fail with 2: an extra argument, an unknown command, no command, an import
  // without a file, and a content folder that does not exist.
  const std::vector<Case> cases = {
      {{"--save-dir", Dir("none"), "inspect"}, 3},
      {{"--save-dir", Dir("none"), "export"}, 3},
      {{"--save-dir", Dir("none"), "clear"}, 0},
      {{"inspect", "extra"}, 2},
      {{"frobnicate"}, 2},
      {{}, 2},
      {{"import"}, 2},
      {{"--content", Dir("nowhere"), "--save-dir", Dir("none"), "inspect"}, 2},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status);
    if (c.status != 0) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  // Looking for a save creates nothing.
  EXPECT_FALSE(fs::exists(Dir("none")));
}

}  // namespace
