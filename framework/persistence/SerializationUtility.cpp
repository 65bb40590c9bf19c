/*
 * The non-template helpers of the byte pipeline, which hand their bytes to the platform's MD5 and
 * base64 codecs and keep no state.
 */
#include "framework/persistence/SerializationUtility.h"

#include "platform/codec/Base64.h"
#include "platform/codec/Md5.h"

namespace Korvelsoft {

std::array<uint8_t, 16> SerializationUtility::GetMD5(std::span<const uint8_t> bytes) {
  return Engine::Md5::Digest(bytes);
}

std::string SerializationUtility::GetMD5asBase64(std::span<const uint8_t> bytes) {
  // Encodes the 16 raw digest bytes, not their hex text: 24 characters ending in "==".
  return Engine::Base64::Encode(GetMD5(bytes));
}

std::string SerializationUtility::ToStringBase64(std::span<const uint8_t> bytes) {
  return Engine::Base64::Encode(bytes);
}

Engine::Bytes SerializationUtility::FromStringBase64(std::string_view text) {
  return Engine::Base64::Decode(text);
}

}  // namespace Korvelsoft
