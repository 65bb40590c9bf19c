/*
 * Tests the service base class with two small services, one that keeps save data and one that has
 * settings only. The data type brings its own XML serializer, and the section text is that XML in
 * base64. Loading either restores the state and leaves it clean or creates new data and marks it
 * dirty; saving gives text only while the state is dirty. The last tests run whole cores over one
 * shared preference store, closing the first core before the second starts, to show what really
 * survives.
 */
#include "framework/core/BaseKorvelService.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Debug.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Korvelsoft;

namespace {

// Remembers the handler passed to Initialize, so that a test can see the state was tied to its
// service after loading as well as after a fresh start.
struct CounterData : IKorvelSaveData {
  int32_t count = 0;
  std::string note;  // written only when set
  ISaveDataHandler* owner = nullptr;
  void Initialize(ISaveDataHandler& handler) override { owner = &handler; }
};

}  // namespace

// Stands outside the unnamed namespace because a specialization of an Engine template may not be
// declared inside an unrelated one, and ahead of CounterService, whose base needs it.
template <>
struct Engine::XmlSerializer<CounterData> {
  static std::string RootName() { return "CounterData"; }
  static std::string TypeName() { return "CounterData"; }
  static void Serialize(XmlWriter& writer, const CounterData& value) {
    writer.WriteStartElement("CounterData");
    writer.WriteElementString("count", std::to_string(value.count));
    if (!value.note.empty()) writer.WriteElementString("note", value.note);
    writer.WriteEndElement();
  }
  static CounterData Deserialize(XmlReader& reader) {
    RequireElement(reader, "CounterData");
    CounterData data;
    // Must be asked before ReadStartElement moves past the tag. An empty element has no end tag,
    // so reading one after it would fail; the defaults are returned instead.
    const bool empty = reader.IsEmptyElement();
    reader.ReadStartElement();
    if (empty) return data;
    while (!reader.IsEndOfContent()) {
      // The members may come in either order, and unknown ones are skipped whole, so the loop
      // moves forward on each pass.
      if (reader.IsStartElement("count"))
        data.count = ParseXmlInt32(reader.ReadElementString());
      else if (reader.IsStartElement("note"))
        data.note = reader.ReadElementString();
      else
        reader.Skip();
    }
    reader.ReadEndElement();
    return data;
  }
};

namespace {

struct CounterSettings {
  int start = 0;
};

class CounterService : public BaseKorvelService<CounterSettings, CounterData> {
 public:
  std::string ServiceKey() const override { return "Counter"; }
};

class PlainService : public BaseKorvelService<CounterSettings> {
 public:
  std::string ServiceKey() const override { return "Plain"; }
};

// Builds the text a service would store for this count, which lets the tests plant a section and
// compare a written one.
std::string Encoded(int32_t count) {
  CounterData d;
  d.count = count;
  return SerializationUtility::SerializeToBase64(d, false, nullptr);
}

TEST(BaseKorvelServiceTest, APlainServiceIsItsOwnCreator) {
  PlainService service;
  EXPECT_FALSE(service.IsInitialized());
  CounterSettings settings;
  service.SetSettings(&settings);
  EXPECT_TRUE(service.IsInitialized());
  // The returned pointer must not own the service, which lives on the stack here.
  EXPECT_EQ(service.CreateService().get(), &service);
}

TEST(BaseKorvelServiceTest, LoadsItsSectionOrStartsOverOnNewData) {
  struct Case {
    const char* name;
    std::optional<std::string> data;
    bool fresh;  // new data (and so dirty)
    int32_t count;
  };
  // A section that is absent, blank or unreadable is no error to the caller: the service starts
  // over with count 0 and is dirty, so that the new data gets saved.
  const Case cases[] = {
      {"stored", Encoded(5), false, 5}, {"absent text", std::nullopt, true, 0},
      {"empty", "", true, 0},           {"white space", " \t\n", true, 0},
      {"not base64", "@@@", true, 0},   {"not the type", "QUJD", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CounterService service;
    CounterSettings settings;
    service.settings = &settings;
    service.LoadSaveDataWrapper(SaveDataWrapper{c.data, 1});
    ASSERT_TRUE(service.state);
    EXPECT_EQ(service.state->count, c.count);
    // Holds for restored and for new data alike, as both go through Initialize.
    EXPECT_EQ(service.state->owner, &service.SaveDataHandler());
    EXPECT_EQ(service.IsDirtySaveData(), c.fresh);
    EXPECT_TRUE(service.IsInitialized());
  }
  CounterService service;
  service.ReloadSaveDataWrapper(nullptr);
  EXPECT_TRUE(service.IsDirtySaveData());
  EXPECT_EQ(service.state->count, 0);
}

TEST(BaseKorvelServiceTest, WritesItsSectionOnlyWhenDirty) {
  CounterService service;
  service.LoadSaveDataWrapper(SaveDataWrapper{Encoded(3), 1});
  EXPECT_FALSE(service.GetSaveData());
  service.state->count = 4;
  // `count` is a plain field, so assigning it cannot raise the flag; without this call GetSaveData
  // would still give no text.
  service.SetIsDirtySaveData(true);
  EXPECT_EQ(service.GetSaveData(), Encoded(4));
  EXPECT_EQ(service.SaveDataKey(), "Counter");
  EXPECT_EQ(service.SaveDataVersion(), 1);
  // Disable drops the state, after which there is nothing to write although the flag was raised.
  service.Disable();
  EXPECT_FALSE(service.state);
  EXPECT_FALSE(service.GetSaveData());
}

TEST(BaseKorvelServiceTest, AStateThatCannotBeWrittenLeavesTheStoredSectionAsItWas) {
  auto store = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope scope(store);
  CounterService service;
  {
    Core core;
    core.save.secure.encrypted = false;
    core.serviceCreators = {&service};
    core.Initialize();
    // No flag is raised by hand here: the store was empty, so the service began on new data and is
    // dirty already.
    service.state->count = 7;
    ASSERT_TRUE(core.save.SaveGame());
    // XML cannot hold this character: the pipeline logs the failure and gives no text. An empty
    // section would read back as no section and start the service over on new data.
    service.state->count = 8;
    service.state->note = "bell \x07";
    service.SetIsDirtySaveData(true);
    Engine::Debug::Capture capture;
    EXPECT_FALSE(service.GetSaveData());
    EXPECT_TRUE(capture.ContainsSubstring("Error on Serialization: "));
    core.save.SaveGame();
  }
  Core core;
  core.save.secure.encrypted = false;
  core.serviceCreators = {&service};
  core.Initialize();
  // 7 is the last state that could be written. An 8 would mean the failed state got through, a 0
  // that the stored section was lost.
  EXPECT_EQ(service.state->count, 7);
  EXPECT_FALSE(service.IsDirtySaveData());
}

TEST(BaseKorvelServiceTest, RegistersWithTheRunningCoreAndSavesThroughIt) {
  auto store = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope scope(store);
  CounterService service;
  CounterSettings settings;
  service.settings = &settings;
  {
    Core core;
    core.save.secure.encrypted = false;
    core.serviceCreators = {&service};
    core.Initialize();
    ASSERT_TRUE(service.IsInitialized());
    // First start on an empty store: new data, hence dirty. The second start below finds the
    // section and is clean.
    EXPECT_TRUE(service.IsDirtySaveData());
    service.state->count = 9;
    ASSERT_TRUE(core.save.SaveGame());
  }
  Core core;
  core.save.secure.encrypted = false;
  core.serviceCreators = {&service};
  core.Initialize();
  EXPECT_EQ(service.state->count, 9);
  EXPECT_FALSE(service.IsDirtySaveData());
}

}  // namespace
