#include "tools/pitfray-save/SaveTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/CoreSettings.h"
#include "framework/persistence/SaveGameManager.h"
#include "platform/codec/Json.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace fs = std::filesystem;

namespace {

const std::string kContent = std::string(PITFRAY_SOURCE_DIR) + "/content";

struct Result {
  int status;
  std::string out, err;
};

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
    Korvelsoft::CoreSettings settings = Korvelsoft::LoadCoreSettings(kContent + "/settings/core.json");
    auto store = std::make_shared<Engine::SqlitePreferenceStore>(dir);
    Engine::PlayerPrefs::Scope scope(store);
    Korvelsoft::SaveGameManager manager(settings.secure);
    FixedSection section;
    manager.RegisterSaveGameHandler(section);
    manager.CreateOrLoadSaveData(true);
    manager.secure.SetString("Note", "plain text");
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
  EXPECT_EQ(keys, (std::vector<std::string>{"Note", "SaveData", "CoreVersion"}));
  EXPECT_EQ(json["CoreVersion"], "1");
  EXPECT_EQ(json["Note"], "plain text");
  EXPECT_EQ(json["SaveData"]["version"], 1);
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
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  }
  EXPECT_EQ(Run({"--save-dir", Dir("a"), "inspect"}).out, before);
  EXPECT_EQ(Run({"--save-dir", Dir("a"), "import", (root / "missing.txt").string()}).status, 1);
}

TEST_F(SaveToolTest, ClearRemovesTheSave) {
  MakeGameSave(Dir("a"));
  EXPECT_EQ(Run({"--save-dir", Dir("a"), "clear"}).status, 0);
  Result r = Run({"--save-dir", Dir("a"), "inspect"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "pitfray-save: no save in " + Dir("a") + "\n");
}

TEST_F(SaveToolTest, NoSaveAndBadArguments) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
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
    if (c.status != 0) EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // Looking for a save creates nothing.
  EXPECT_FALSE(fs::exists(Dir("none")));
}

}  // namespace
