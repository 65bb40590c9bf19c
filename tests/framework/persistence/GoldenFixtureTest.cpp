// The save format against saves written by the platform's own class library
// (tools/fixtures/MakeFixtures.cs): byte-identical where the format is deterministic, and
// readable where it is not (the gzip stream differs between compressors).
#include <gtest/gtest.h>

#include "PersistenceTestSupport.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SerializationUtility.h"
#include "platform/codec/Gzip.h"

using namespace Korvelsoft;
using namespace PersistenceTest;
using Dictionary = SecureStorage::Dictionary;

namespace {

// With no compression and no cipher, the serialized bytes are the XML text itself, so they can be
// compared with a fixture directly.
std::string Xml(const auto& obj) {
  return Engine::ToString(SerializationUtility::SerializeToByteArray(obj, false, nullptr));
}

// Text fixtures may end in a line break that is not part of the slot. Only trailing carriage
// returns and line feeds are removed, so other white space still counts in the comparison.
std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The dictionary MakeFixtures.cs saves.
Dictionary FixtureSave() {
  // The contents must stay the same as those in the stored fixtures, so a changed key or value
  // here needs new fixture files too.
  Dictionary d;
  d.Set("CoreVersion", "1");
  // A section is a wrapper serialized on its own to base64, without gzip or cipher, and then kept
  // as an ordinary string value. The outer slot adds its layers around the whole dictionary.
  d.Set("SaveData", SerializationUtility::SerializeToBase64(
                        SaveDataWrapper{R"({"coins":1250,"level":3,"firstTime":false})", 2}, false, nullptr));
  d.Set("UserConsent", SerializationUtility::SerializeToBase64(SaveDataWrapper{"", 1}, false, nullptr));
  // This value needs XML escaping and also holds two-byte and four-byte UTF-8 characters, a tab
  // and a line break.
  d.Set("Notes", "a & <b> \"quoted\" caf\xC3\xA9 \xF0\x9F\x98\x80\ttab\nline");
  // White space alone and an empty string are easily lost or confused in XML, so each has its own
  // entry and must come back unchanged.
  d.Set("Blank", "  ");
  d.Set("Empty", "");
  return d;
}

class GoldenFixtureTest : public StoreFixture {
 protected:
  AESEncryption aes;
  void SetUp() override {
    auto settings = FixtureSettings();
    // The keys are compared first, so that a changed key shows up here and not as unreadable
    // ciphertext later. A fatal failure in SetUp also makes gtest skip the test body.
    ASSERT_EQ(Trimmed(ReadFixture("keys.txt")), settings.key1 + "\n" + settings.key2);
    ASSERT_TRUE(aes.LoadData(settings.key1, settings.key2));
  }
};

TEST_F(GoldenFixtureTest, XmlLayoutsAreByteIdentical) {
  struct Case {
    const char* fixture;
    std::string ours;
  };
  // An empty string and a missing one are separate cases with separate fixtures. The first text
  // holds both a CR LF pair and a lone CR, which the reading test below follows further.
  const Case cases[] = {
      {"wrapper_text.xml", Xml(SaveDataWrapper{"{\"coins\":12,\"name\":\"a & <b>\"}\r\nsecond\rthird", 3})},
      {"wrapper_empty.xml", Xml(SaveDataWrapper{"", 1})},
      {"wrapper_null.xml", Xml(SaveDataWrapper{std::nullopt, -7})},
      {"dictionary_empty.xml", Xml(Dictionary{})},
      {"dictionary_save.xml", Xml(FixtureSave())},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, ReadFixture(c.fixture)) << c.fixture;
}

TEST_F(GoldenFixtureTest, FixtureXmlReadsBackToTheSameObjects) {
  auto xml = ReadFixture("wrapper_text.xml");
  auto wrapper = SerializationUtility::DeserializeFromByteArray<SaveDataWrapper>(
      Engine::ToBytes(xml), std::nullopt, false, nullptr);
  ASSERT_TRUE(wrapper);
  // XML readers turn CR LF and a lone CR into LF, so the text comes back with plain line feeds and
  // not exactly as it was written.
  EXPECT_EQ(*wrapper, (SaveDataWrapper{"{\"coins\":12,\"name\":\"a & <b>\"}\nsecond\nthird", 3}));
  wrapper = SerializationUtility::DeserializeFromByteArray<SaveDataWrapper>(
      Engine::ToBytes(ReadFixture("wrapper_null.xml")), std::nullopt, false, nullptr);
  ASSERT_TRUE(wrapper);
  // Missing data must come back as nullopt and not as an empty string, which is what the next
  // fixture gives.
  EXPECT_EQ(*wrapper, (SaveDataWrapper{std::nullopt, -7}));
  wrapper = SerializationUtility::DeserializeFromByteArray<SaveDataWrapper>(
      Engine::ToBytes(ReadFixture("wrapper_empty.xml")), std::nullopt, false, nullptr);
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper->data, "");
}

TEST_F(GoldenFixtureTest, DeterministicSlotTextsAreIdentical) {
  // Only slots without gzip can be compared as text, and the cipher-only slot matches because the
  // key and the IV are both fixed.
  Dictionary save = FixtureSave();
  EXPECT_EQ(SerializationUtility::SerializeToBase64(save, false, nullptr),
            Trimmed(ReadFixture("slot_plain.txt")));
  EXPECT_EQ(SerializationUtility::SerializeToBase64(save, false, aes.Cipher()),
            Trimmed(ReadFixture("slot_cipher_only.txt")));
  EXPECT_EQ(*save.Find("SaveData"), Trimmed(ReadFixture("section.txt")));
}

TEST_F(GoldenFixtureTest, PlatformSlotsDecodeHere) {
  struct Case {
    const char* fixture;
    bool compressed;
    bool enciphered;
  };
  // The rows cover the four combinations of gzip and cipher. The flags are not read from the slot,
  // so they must agree with how the fixture was written.
  const Case cases[] = {{"slot_full.txt", true, true},
                        {"slot_cipher_only.txt", false, true},
                        {"slot_gzip_only.txt", true, false},
                        {"slot_plain.txt", false, false}};
  for (const auto& c : cases) {
    auto d = SerializationUtility::DeserializeFromBase64<Dictionary>(
        Trimmed(ReadFixture(c.fixture)), std::nullopt, c.compressed, c.enciphered ? aes.Cipher() : nullptr);
    ASSERT_TRUE(d) << c.fixture;
    EXPECT_EQ(*d, FixtureSave()) << c.fixture;
  }
  // The cipher layer of a compressed slot is byte-identical too: enciphering the platform's gzip
  // bytes here gives the platform's slot.
  Engine::Bytes cipherText = Engine::Base64::Decode(Trimmed(ReadFixture("slot_full.txt")));
  // Layers come off in reverse order: base64, then the cipher, then gzip. Keeping the gzip bytes
  // as they are lets the cipher be compared without running the local compressor.
  Engine::Bytes gzip = AESEncryption::Decrypt(cipherText, aes.Cipher());
  EXPECT_EQ(AESEncryption::Encrypt(gzip, *aes.Cipher()), cipherText);
  // The innermost layer is the same XML that the layout test compares, which ties the slot fixture
  // to the dictionary fixture.
  EXPECT_EQ(Engine::ToString(Engine::Gzip::Decompress(gzip)), ReadFixture("dictionary_save.xml"));
}

TEST_F(GoldenFixtureTest, APlatformSaveLoadsThroughTheStorage) {
  // The slot must be in the store before Initialize runs, or the storage would find no save to
  // load.
  store->SetString("_secured_", Trimmed(ReadFixture("slot_full.txt")));
  SecureStorage storage(FixtureSettings());
  storage.Initialize();
  ASSERT_TRUE(storage.IsInitialized());
  // The default 0 differs from the saved 1, so a missing entry could not pass unnoticed. The entry
  // is stored as text and converted on reading.
  EXPECT_EQ(storage.GetInt("CoreVersion", 0), 1);
  EXPECT_EQ(storage.GetString("Notes", ""), *FixtureSave().Find("Notes"));
  auto section = storage.GetObject<SaveDataWrapper>("SaveData", std::nullopt);
  ASSERT_TRUE(section);
  EXPECT_EQ(*section, (SaveDataWrapper{R"({"coins":1250,"level":3,"firstTime":false})", 2}));
  storage.saveOnQuit = false;
}

}  // namespace
