/*
 * Checks AES in CBC mode with padding: known plaintext against published ciphertext for 16-, 24-
 * and 32-byte keys, the padded size around block boundaries, and the errors for bad keys, IVs and
 * ciphertext. Encrypted data is also decrypted again with the same object, so one call must not
 * disturb the next.
 */
#include <gtest/gtest.h>

#include "platform/codec/AesCbc.h"
#include "platform/codec/CodecError.h"

using Engine::AesCbc;
using Engine::Bytes;

namespace {

// Takes two digits at a time, so "2b7e" gives 0x2b, 0x7e; an odd last digit is dropped.
Bytes Hex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

const Bytes kIv = Hex("000102030405060708090a0b0c0d0e0f");
const Bytes kPlain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");

TEST(AesCbcTest, ThirtyTwoBytesEncipherToFortyEightAndMatchTheNistVectors) {
  struct Case {
    const char* key;
    const char* firstTwoBlocks;
  };
  const Case cases[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"},
      {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
       "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"},
  };
  for (const auto& c : cases) {
    AesCbc aes(Hex(c.key), kIv);
    Bytes cipher = aes.Encrypt(kPlain);
    ASSERT_EQ(cipher.size(), 48u);
    // The plaintext fills exactly two blocks, so padding adds a third that the vectors do not
    // cover. The size assertion above keeps the + 32 within the buffer.
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 32), Hex(c.firstTwoBlocks)) << c.key;
    EXPECT_EQ(aes.Decrypt(cipher), kPlain);
  }
}

TEST(AesCbcTest, PaddingAlwaysAddsUpToOneBlock) {
  AesCbc aes(Bytes(32, 7), kIv);
  for (size_t n : {0u, 1u, 15u, 16u, 17u}) {
    Bytes plain(n, 0x5A);
    Bytes cipher = aes.Encrypt(plain);
    // 15 bytes pad to 16, but 16 bytes pad to 32: a full block still gains another.
    EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1)) << n;
    EXPECT_EQ(aes.Decrypt(cipher), plain) << n;
  }
}

TEST(AesCbcTest, RejectsBadKeysAndDamagedCiphertext) {
  // 20 bytes is no AES key length, and the IV below is half a block.
  EXPECT_THROW(AesCbc(Bytes(20, 1), kIv), Engine::CodecError);
  EXPECT_THROW(AesCbc(Bytes(16, 1), Bytes(8, 0)), Engine::CodecError);

  AesCbc aes(Hex("2b7e151628aed2a6abf7158809cf4f3c"), kIv);
  Bytes cipher = aes.Encrypt(kPlain);
  EXPECT_THROW(aes.Decrypt(Bytes(cipher.begin(), cipher.end() - 1)), Engine::CodecError);  // not whole blocks
  EXPECT_THROW(aes.Decrypt(Bytes{}), Engine::CodecError);
  AesCbc other(Hex("000102030405060708090a0b0c0d0e0f"), kIv);
  EXPECT_THROW(other.Decrypt(cipher), Engine::CodecError);  // the wrong key leaves a bad padding
}

}  // namespace
