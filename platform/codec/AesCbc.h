#pragma once
#include <span>

#include "platform/codec/Bytes.h"

namespace Engine {

// AES in CBC mode with PKCS#7 padding; a key of 16, 24 or 32 bytes picks AES-128, -192 or -256.
class AesCbc {
 public:
  // Throws CodecError for a key of another length or an IV that is not 16 bytes.
  AesCbc(Bytes key, Bytes iv);

  static bool IsValidKeyLength(size_t length) { return length == 16 || length == 24 || length == 32; }
  static constexpr size_t IV_LENGTH = 16;

  // The ciphertext only: 16 * (length / 16 + 1) bytes, nothing prepended.
  Bytes Encrypt(std::span<const uint8_t> plain) const;
  // Throws CodecError for a length that is not a whole number of blocks or a bad padding.
  Bytes Decrypt(std::span<const uint8_t> cipher) const;

  const Bytes& key() const { return _key; }
  const Bytes& iv() const { return _iv; }

 private:
  Bytes Run(std::span<const uint8_t> input, bool encrypt) const;

  Bytes _key;
  Bytes _iv;
};

}  // namespace Engine
