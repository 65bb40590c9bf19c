/*
 * Checks the conversion of a dictionary or save wrapper into XML bytes or Base64 text, with gzip
 * and a cipher as options, and the way back. Neither option is negotiated: the reader is told the
 * compression flag and cipher, so both directions must be called with the same pair or the
 * caller's default comes back. The tests also draw a line between two outcomes of a bad read:
 * input that can't be decoded gives the default, while a bad item inside a readable dictionary
 * gives the entries before it and a logged error.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "PersistenceTestSupport.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SerializationUtility.h"
#include "platform/codec/Gzip.h"
#include "platform/codec/Md5.h"

using namespace Korvelsoft;
using namespace PersistenceTest;
using Dictionary = SecureStorage::Dictionary;
using Engine::Bytes;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// The values hold markup characters, leading and trailing white space, a line break, a tab and an
// empty string, so a writer that skips escaping or a reader that trims would fail the round trip.
Dictionary Sample() {
  Dictionary d;
  d.Set("CoreVersion", "1");
  d.Set("SaveData", "77u/PFNhdmVEYXRhV3JhcHBlcj4=");
  d.Set("Odd", " <&> \n\ttext ");
  d.Set("Empty", "");
  return d;
}

class PipelineTest : public StoreFixture {
 protected:
  AESEncryption aes;
  AESEncryption other;
  void SetUp() override {
    // The two ciphers differ only in the 32 bytes passed first, so reading with the second what
    // the first wrote exercises a wrong key and nothing else.
    ASSERT_TRUE(aes.LoadData(MakeKey1(Bytes(32, 3), Bytes(16, 4), "mask"), "mask"));
    ASSERT_TRUE(other.LoadData(MakeKey1(Bytes(32, 5), Bytes(16, 4), "mask"), "mask"));
  }
};

TEST_F(PipelineTest, RoundTripsWithAndWithoutCompressionAndCipher) {
  for (bool compress : {false, true}) {
    for (bool cipher : {false, true}) {
      // Two compression settings, two cipher settings and two dictionaries make eight round trips.
      // The empty dictionary has to come back as a present, empty value and not as the absent
      // default.
      for (const Dictionary& d : {Sample(), Dictionary{}}) {
        const Engine::AesCbc* c = cipher ? aes.Cipher() : nullptr;
        std::string text = SerializationUtility::SerializeToBase64(d, compress, c);
        ASSERT_FALSE(text.empty());
        auto back = SerializationUtility::DeserializeFromBase64<Dictionary>(text, std::nullopt, compress, c);
        ASSERT_TRUE(back) << compress << cipher;
        EXPECT_EQ(*back, d) << compress << cipher;
        std::vector<std::string> keys;
        for (const auto& [k, v] : *back) keys.push_back(k);
        std::vector<std::string> expected;
        for (const auto& [k, v] : d) expected.push_back(k);
        EXPECT_EQ(keys, expected);  // insertion order survives
      }
    }
  }
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(PipelineTest, BareBytesAreXmlWithBomAndNoDeclaration) {
  std::string xml = Engine::ToString(SerializationUtility::SerializeToByteArray(Sample(), false, nullptr));
  EXPECT_EQ(xml.substr(0, 3), kBom);
  EXPECT_EQ(xml.find("<?xml"), std::string::npos);
  EXPECT_EQ(xml.find("xmlns"), std::string::npos);
  // The tag is 38 characters long and begins right after the three bytes of the mark, so not even
  // a line break may stand between them.
  EXPECT_EQ(xml.substr(3, 38), "<SerializableDictionaryOfStringString>");
  EXPECT_EQ(xml.back(), '>');
}

TEST_F(PipelineTest, GzipHeaderCarriesTheMd5OfTheXml) {
  Dictionary d = Sample();
  Bytes xml = SerializationUtility::SerializeToByteArray(d, false, nullptr);
  Bytes gz = SerializationUtility::SerializeToByteArray(d, true, nullptr);
  std::string md5 = SerializationUtility::GetMD5asBase64(xml);
  // An MD5 digest has 16 bytes, which Base64 pads to 24 characters. That fixed length is what lets
  // the offsets below be constants.
  ASSERT_EQ(md5.size(), 24u);
  // The header takes 10 fixed bytes, 24 of comment and a closing zero, 35 in all. The check also
  // keeps the indexing below inside the buffer.
  ASSERT_GT(gz.size(), 35u);
  // The gzip signature, then 8 for deflate, then the flag that says a zero-terminated comment
  // follows the fixed header.
  EXPECT_EQ(Bytes(gz.begin(), gz.begin() + 4), (Bytes{0x1F, 0x8B, 0x08, 0x10}));
  // The time is stored low byte first. The top byte is widened to unsigned before the shift,
  // because moving a value of 128 or more up by 24 bits would not fit a signed int.
  uint32_t mtime = gz[4] | gz[5] << 8 | gz[6] << 16 | static_cast<uint32_t>(gz[7]) << 24;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp is local wall-clock time counted as if it were UTC: at two hours ahead of UTC it is
  // 7200 above the Unix time. Five seconds of slack cover the delay between compressing and
  // reading the clock.
  EXPECT_NEAR(static_cast<double>(mtime), static_cast<double>(now + local.tm_gmtoff), 5.0);
  EXPECT_EQ(gz[8], 0x00);  // extra flags
  EXPECT_EQ(gz[9], 0xFF);  // operating system unknown
  EXPECT_EQ(std::string(gz.begin() + 10, gz.begin() + 34), md5);
  EXPECT_EQ(gz[34], 0x00);
  EXPECT_EQ(Engine::Gzip::Decompress(gz), xml);
  // Thirty-two bytes of plain text encipher to forty-eight.
  EXPECT_EQ(AESEncryption::Encrypt(Bytes(32, 'x'), *aes.Cipher()).size(), 48u);
}

TEST_F(PipelineTest, BadInputGivesTheDefault) {
  std::string good = SerializationUtility::SerializeToBase64(Sample(), true, aes.Cipher());
  Bytes goodBytes = Engine::Base64::Decode(good);
  // Sixteen bytes are one AES block, so the rest is still a whole number of blocks and a check of
  // the length alone would not notice the loss.
  std::string lastBlockMissing = Engine::Base64::Encode(Bytes(goodBytes.begin(), goodBytes.end() - 16));
  Bytes garbageGzip = Engine::Gzip::Compress(Engine::ToBytes("x"), "c", 0);
  // With the one-character comment the header ends at index 11 (10 bytes, the character, a zero),
  // so index 12 is the first byte of the deflate data. The header stays valid and only the body is
  // damaged.
  garbageGzip[12] ^= 0x55;
  struct Case {
    const char* name;
    std::string text;
    bool compressed;
    const Engine::AesCbc* cipher;
  };
  // Each row has to fail for its own reason, at the Base64, cipher, gzip or XML stage, or because
  // the XML holds no dictionary.
  const Case cases[] = {
      {"wrong cipher", good, true, other.Cipher()},
      {"no cipher", good, true, nullptr},
      {"truncated text", good.substr(0, good.size() / 2), true, aes.Cipher()},
      {"truncated by a block", lastBlockMissing, true, aes.Cipher()},
      {"not base64", "%%%", true, aes.Cipher()},
      {"garbage gzip", SerializationUtility::ToStringBase64(Engine::ToBytes("plainly not gzip at all")), true,
       nullptr},
      {"damaged gzip", SerializationUtility::ToStringBase64(garbageGzip), true, nullptr},
      {"compressed read as plain", SerializationUtility::SerializeToBase64(Sample(), true, nullptr), false,
       nullptr},
      {"not xml", SerializationUtility::ToStringBase64(Engine::ToBytes("<a><b></a>")), false, nullptr},
      {"no dictionary", SerializationUtility::ToStringBase64(Engine::ToBytes("<Other />")), false, nullptr},
  };
  Dictionary fallback;
  fallback.Set("fallback", "yes");
  // Each input is read twice, since an absent default and a supplied one must both be handed back
  // unchanged.
  for (const auto& c : cases) {
    EXPECT_FALSE(
        SerializationUtility::DeserializeFromBase64<Dictionary>(c.text, std::nullopt, c.compressed, c.cipher))
        << c.name;
    EXPECT_EQ(
        SerializationUtility::DeserializeFromBase64<Dictionary>(c.text, fallback, c.compressed, c.cipher),
        fallback)
        << c.name;
  }
  EXPECT_FALSE(SerializationUtility::DeserializeFromBase64<Dictionary>("", std::nullopt, false, nullptr));
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);  // decoding failures are the caller's to report
}

TEST_F(PipelineTest, ReadsTheFirstTopLevelElementOfTheRightType) {
  auto read = [](const std::string& xml) {
    return SerializationUtility::DeserializeFromByteArray<SaveDataWrapper>(Engine::ToBytes(xml), std::nullopt,
                                                                           false, nullptr);
  };
  // Another root type first (with a wrapper nested in it, which is not a top-level element).
  auto w = read(kBom +
                "<Other><SaveDataWrapper><version>1</version></SaveDataWrapper></Other>\n"
                "<SaveDataWrapper xmlns=\"urn:elsewhere\"><version>2</version></SaveDataWrapper>\n"
                "<SaveDataWrapper><version>3</version></SaveDataWrapper>"
                "<SaveDataWrapper><version>4</version></SaveDataWrapper>");
  ASSERT_TRUE(w);
  // The first wrapper is nested and the second belongs to another namespace, so the third is the
  // first match. The fourth shows that reading stops there instead of letting a later match win.
  EXPECT_EQ(w->version, 3);
  // Members in any order, unknown elements passed over, white space kept, a declaration accepted.
  w = read(
      "<?xml version=\"1.0\"?><SaveDataWrapper><extra><x/></extra><version> +5 </version>"
      "<data>  </data></SaveDataWrapper>");
  ASSERT_TRUE(w);
  // White space and a plus sign around the number are accepted, yet the two spaces in the data are
  // content and must stay.
  EXPECT_EQ(*w, (SaveDataWrapper{"  ", 5}));
  // A member that can't be parsed or a mismatched end tag fails the whole read, unlike a bad item
  // in a dictionary.
  EXPECT_FALSE(read("<SaveDataWrapper><version>5x</version></SaveDataWrapper>"));
  EXPECT_FALSE(read("<SaveDataWrapper><data>a</data></Wrong>"));
  // Missing members are no error: an empty element reads as a default-constructed wrapper.
  w = read("<SaveDataWrapper />");
  ASSERT_TRUE(w);
  EXPECT_EQ(*w, SaveDataWrapper{});
}

TEST_F(PipelineTest, ADuplicateKeyStopsTheReadKeepingTheEntriesBeforeIt) {
  auto item = [](const char* k, const char* v) {
    return std::string("<item><key><string>") + k + "</string></key><value><string>" + v +
           "</string></value></item>";
  };
  // The third item repeats "a", so the read stops there: "a" keeps "1" and not "3", and "c" is
  // never added, which leaves two entries.
  std::string xml = "<SerializableDictionaryOfStringString>" + item("a", "1") + item("b", "2") +
                    item("a", "3") + item("c", "4") + "</SerializableDictionaryOfStringString>";
  auto d = SerializationUtility::DeserializeFromByteArray<Dictionary>(Engine::ToBytes(xml), std::nullopt,
                                                                      false, nullptr);
  ASSERT_TRUE(d);
  ASSERT_EQ(d->size(), 2u);
  EXPECT_EQ(*d->Find("a"), "1");
  EXPECT_EQ(*d->Find("b"), "2");
  ASSERT_EQ(log.traced().size(), 1u);
  EXPECT_EQ(log.traced()[0].type, Engine::LogType::Error);
  EXPECT_NE(log.traced()[0].text.find("[SDIC] Read Exception "), std::string::npos);
  EXPECT_NE(log.traced()[0].text.find("An item with the same key has already been added. Key: a"),
            std::string::npos);

  // A malformed item likewise keeps what came before.
  log.Clear();
  // The key holds an int element where a string element is expected.
  xml = "<SerializableDictionaryOfStringString>" + item("a", "1") +
        "<item><key><int>2</int></key></item></SerializableDictionaryOfStringString>";
  d = SerializationUtility::DeserializeFromByteArray<Dictionary>(Engine::ToBytes(xml), std::nullopt, false,
                                                                 nullptr);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->size(), 1u);
  EXPECT_TRUE(log.ContainsSubstring("[SDIC] Read Exception "));
}

TEST_F(PipelineTest, AnItemThatCannotBeWrittenFailsTheWholeSerialization) {
  Dictionary d = Sample();
  // XML 1.0 doesn't allow this control character even when escaped. The space after it matters:
  // without it the "c" would be taken as another hex digit of the escape.
  d.Set("Bad", std::string("control \x01 character"));
  d.Set("After", "x");
  // Gzip and the cipher are switched on to show that a failed write is not wrapped into a
  // non-empty result by a later stage.
  EXPECT_TRUE(SerializationUtility::SerializeToByteArray(d, true, aes.Cipher()).empty());
  EXPECT_EQ(SerializationUtility::SerializeToBase64(d, false, nullptr), "");
  EXPECT_TRUE(log.ContainsSubstring("[SDIC] Write Exception "));
  bool logged = false;
  // The failure is logged a second time at the outer level; rfind from position 0 tests that the
  // text starts with the given words.
  for (const auto& r : log.traced())
    logged |= r.type == Engine::LogType::Error && r.text.rfind("Error on Serialization: ", 0) == 0 &&
              r.prefix.find("[Serialization]") != std::string::npos;
  EXPECT_TRUE(logged);

  // Appending into a stream that already holds bytes adds nothing on failure.
  Bytes target{1, 2, 3};
  SerializationUtility::SerializeIntoMem(d, target, false, nullptr);
  EXPECT_EQ(target, (Bytes{1, 2, 3}));
  // The same target is used again after the failure, and this time the write has to make it longer
  // than its three bytes.
  SerializationUtility::SerializeIntoMem(SaveDataWrapper{"ok", 1}, target, false, nullptr);
  EXPECT_GT(target.size(), 3u);
}

TEST(ZipUtilityTest, ZipStreamNeedsAStream) {
  try {
    ZipUtility::ZipStream(nullptr, 2048);
    // Reached only if nothing was thrown, so a missing exception can't pass unnoticed.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("stream"), std::string::npos);
  }
}

}  // namespace
