#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"

namespace Engine {

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);
  // Decodes as the platform's reader does: white space is skipped anywhere, the rest must be a
  // multiple of four characters with at most two "=" at the end; unused low bits of the last
  // character are ignored ("QR==" is 0x41). Throws CodecError otherwise.
  static Bytes Decode(std::string_view text);
};

}  // namespace Engine
