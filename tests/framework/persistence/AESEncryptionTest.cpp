/*
 * Checks how two key texts become an AES cipher and how that cipher treats bytes. The first text
 * is base64 over a masked string; XOR with the second text uncovers the key and the IV, each in
 * base64, with a bar between them. MakeKey1 and MaskedBase64 build good and broken inputs, and
 * LoadData is compared with the reason that ValidateKeyTexts gives for the same pair.
 */
#include <gtest/gtest.h>

#include "PersistenceTestSupport.h"
#include "framework/persistence/AESEncryption.h"
#include "platform/codec/CodecError.h"

using namespace Korvelsoft;
using namespace PersistenceTest;
using Engine::Bytes;

namespace {

// XOR undoes itself, so masking here is the same step as unmasking in the class. This builds
// layouts such as a missing bar or an extra part, and the mask must not be empty because its size
// is the divisor.
std::string MaskedBase64(const std::string& text, const std::string& mask) {
  Bytes m(text.begin(), text.end());
  for (size_t j = 0; j < m.size(); ++j) m[j] ^= static_cast<uint8_t>(mask[j % mask.size()]);
  return Engine::Base64::Encode(m);
}

TEST(AESEncryptionTest, LoadsTheProjectKeysOrSaysWhyNot) {
  const std::string k2 = SecureStorageSettings::DEFAULT_KEY2;
  ASSERT_EQ(k2.size(), 10u);
  const std::string iv = Engine::Base64::Encode(Bytes(16, 9));
  struct Case {
    const char* name;
    std::string key1;
    std::string key2;
    bool loads;
    std::string reason;  // from ValidateKeyTexts
  };
  // The key must be 16, 24 or 32 bytes and the IV 16, and further parts after the IV are ignored.
  // Four spaces count as an empty key1, because they decode to no bytes.
  const Case cases[] = {
      {"AES-128", MakeKey1(Bytes(16, 1), Bytes(16, 2), k2), k2, true, ""},
      {"AES-192", MakeKey1(Bytes(24, 1), Bytes(16, 2), k2), k2, true, ""},
      {"AES-256", MakeKey1(Bytes(32, 1), Bytes(16, 2), k2), k2, true, ""},
      {"more parts after the IV",
       MaskedBase64(Engine::Base64::Encode(Bytes(16, 1)) + "|" + iv + "|extra", "m"), "m", true, ""},
      {"empty key1", "", k2, false, "key1 is empty"},
      {"zero bytes", "    ", k2, false, "key1 is empty"},
      {"no bar", MaskedBase64(Engine::Base64::Encode(Bytes(16, 1)), k2), k2, false,
       "key1 unmasked with key2 is not a key and an IV separated by \"|\""},
      {"key of 20 bytes", MakeKey1(Bytes(20, 1), Bytes(16, 2), k2), k2, false,
       "the AES key inside key1 is 20 bytes long; it must be 16, 24 or 32"},
      {"IV of 8 bytes", MakeKey1(Bytes(16, 1), Bytes(8, 2), k2), k2, false,
       "the IV inside key1 is 8 bytes long; it must be 16"},
      {"key part not base64", MaskedBase64("@@@@|" + iv, k2), k2, false,
       "the AES key inside key1 is not base64 text"},
      {"wrong mask", MakeKey1(Bytes(32, 1), Bytes(16, 2), k2), "another mask", false,
       "the AES key inside key1 is not base64 text"},
  };
  for (const auto& c : cases) {
    AESEncryption aes;
    EXPECT_EQ(aes.LoadData(c.key1, c.key2), c.loads) << c.name;
    // A refused key must leave no cipher behind, since a null cipher means that data passes
    // through unchanged.
    EXPECT_EQ(aes.Cipher() != nullptr, c.loads) << c.name;
    EXPECT_EQ(AESEncryption::ValidateKeyTexts(c.key1, c.key2), c.reason) << c.name;
  }
  EXPECT_EQ(AESEncryption::ValidateKeyTexts("a2V5", " "), "key2 is empty");
  EXPECT_EQ(AESEncryption::ValidateKeyTexts("not base64!", k2), "key1 is not base64 text");
  // A key that is not base64 text is a configuration fault for the caller.
  AESEncryption aes;
  EXPECT_THROW(aes.LoadData("not base64!", k2), Engine::CodecError);
}

TEST(AESEncryptionTest, MaskIsOneAsciiByteOrQuestionMarkPerUtf16Unit) {
  // "é" is one unit, "😀" two, a stray byte one: masks "a?b??c?".
  const std::string mask =
      "a\xC3\xA9"
      "b\xF0\x9F\x98\x80"
      "c\xFF";
  // XOR with zero bytes shows the mask itself, and 14 bytes are two rounds of its seven units.
  Bytes bytes(14, 0);
  AESEncryption::XorKeyBytes(bytes, mask);
  EXPECT_EQ(Engine::ToString(bytes), "a?b??c?a?b??c?");
  // So a key made with that mask, read with it, loads.
  AESEncryption aes;
  EXPECT_TRUE(aes.LoadData(MakeKey1(Bytes(16, 7), Bytes(16, 8), "a?b??c?"), mask));
  // An empty mask has no byte to repeat, so it is refused with an exception.
  EXPECT_THROW(AESEncryption::XorKeyBytes(bytes, ""), std::invalid_argument);
}

TEST(AESEncryptionTest, EncipheringAndDeciphering) {
  AESEncryption aes;
  ASSERT_TRUE(aes.LoadData(MakeKey1(Bytes(32, 1), Bytes(16, 2), "k"), "k"));
  Bytes plain(32, 'p');
  Bytes cipher = AESEncryption::Encrypt(plain, *aes.Cipher());
  // The padding always adds bytes, so 32 bytes, already two whole blocks, grow by a third block to
  // 48.
  EXPECT_EQ(cipher.size(), 48u);
  EXPECT_EQ(AESEncryption::Decrypt(cipher, aes.Cipher()), plain);
  EXPECT_EQ(AESEncryption::Decrypt(plain, nullptr), plain);
  Bytes stream = plain;
  AESEncryption::EncryptStream(stream, nullptr);
  EXPECT_EQ(stream, plain);
  AESEncryption::EncryptStream(stream, aes.Cipher());
  // Equal output from a second run shows that the cipher starts from the same key and IV each time
  // and carries no state over from the earlier call.
  EXPECT_EQ(stream, cipher);
}

}  // namespace
