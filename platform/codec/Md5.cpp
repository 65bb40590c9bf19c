/*
 * Computes an MD5 digest with one OpenSSL call, and throws std::runtime_error when it fails or
 * does not yield 16 bytes.
 */
#include "platform/codec/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine {

std::array<uint8_t, 16> Md5::Digest(std::span<const uint8_t> bytes) {
  std::array<uint8_t, 16> digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size())
    throw std::runtime_error("MD5 digest failed");
  return digest;
}

}  // namespace Engine
