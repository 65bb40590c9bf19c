#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace Engine {

// MD5 digest (RFC 1321).
class Md5 {
 public:
  static std::array<uint8_t, 16> Digest(std::span<const uint8_t> bytes);
};

}  // namespace Engine
