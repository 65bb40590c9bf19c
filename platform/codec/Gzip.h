#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/codec/Bytes.h"

namespace Engine {

// gzip members (RFC 1952) on zlib.
class Gzip {
 public:
  // One member written the way the platform's compressor writes it: flags 10 hex (a comment and
  // nothing else), the given modification time, extra flags 00, operating system FF (unknown),
  // the comment and its zero byte, deflate data at level 9, CRC-32 and length. The comment must
  // be ISO 8859-1 text without zero bytes; the pipeline puts base64 there.
  static Bytes Compress(std::span<const uint8_t> data, std::string_view comment, uint32_t modificationTime);
  // The current local wall-clock time in whole seconds since 1970-01-01 00:00 (not UTC).
  static uint32_t LocalModificationTime();
  // Any valid member or sequence of members, from any compressor. Throws CodecError otherwise,
  // and as soon as the output would grow beyond maxOutput bytes: a small member can inflate to
  // gigabytes, so the limit is checked while inflating, never after.
  static Bytes Decompress(std::span<const uint8_t> data, size_t maxOutput = SIZE_MAX);

  static constexpr uint8_t FLAG_COMMENT = 0x10;
  static constexpr uint8_t OS_UNKNOWN = 0xFF;
};

}  // namespace Engine
