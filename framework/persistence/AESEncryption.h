#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/codec/AesCbc.h"
#include "platform/codec/Bytes.h"

namespace Korvelsoft {

// Derives the project's cipher from its two key texts and enciphers with it. `key1` is the base64
// text of bytes that, XOR-ed with the ASCII bytes of `key2` repeated, give "K|V": the base64 AES
// key (16, 24 or 32 bytes) and the base64 IV (16 bytes).
class AESEncryption {
 public:
  // The cipher; none until LoadData succeeds.
  std::optional<Engine::AesCbc> encryption;

  const Engine::AesCbc* Cipher() const { return encryption ? &*encryption : nullptr; }

  // False for an empty key, a key of zero bytes, or key texts that give no usable key and IV.
  // A key that is not base64 text is a configuration fault: Engine::CodecError is raised.
  bool LoadData(std::string_view key, std::string_view unique);

  // Masks in place with the ASCII bytes of `unique` ("?" for each UTF-16 unit outside ASCII).
  // Throws std::invalid_argument for an empty mask.
  static void XorKeyBytes(Engine::Bytes& keyBytes, std::string_view unique);
  // The cipher of the unmasked bytes. Throws for anything that is not "K|V" with usable lengths.
  static Engine::AesCbc GetRijndaelKey(const Engine::Bytes& keyBytes);

  static Engine::Bytes Encrypt(std::span<const uint8_t> plain, const Engine::AesCbc& cipher);
  // Without a cipher the data comes back unchanged. Throws Engine::CodecError for a bad padding.
  static Engine::Bytes Decrypt(std::span<const uint8_t> data, const Engine::AesCbc* cipher);
  static void EncryptStream(Engine::Bytes& stream, const Engine::AesCbc* cipher);

  // Why the key texts cannot serve as the project's keys, or an empty text when they can. For the
  // start-up check of the settings; the reasons never quote the keys.
  static std::string ValidateKeyTexts(std::string_view key1, std::string_view key2);
};

}  // namespace Korvelsoft
