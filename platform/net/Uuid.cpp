/*
 * Makes random UUIDs as text and checks the 8-4-4-4-12 layout of such text, keeping no state
 * between calls.
 */
#include "platform/net/Uuid.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <random>

namespace Engine {

std::string Uuid::NewRandom() {
  std::array<uint8_t, 16> bytes{};
  size_t filled = 0;
  while (filled < bytes.size()) {
    // getrandom may deliver fewer bytes than asked, so each pass resumes at the first unfilled
    // one.
    ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n <= 0) break;
    filled += static_cast<size_t>(n);
  }
  if (filled < bytes.size()) {
    // getrandom cannot fail on a kernel that has it; keep a usable id if it ever does.
    std::random_device device;
    for (auto& b : bytes) b = static_cast<uint8_t>(device());
  }
  // The high nibble of byte 6 becomes 4 (version) and the top bits of byte 8 become 10 (variant):
  // 0xFF turns into 0x4F and 0xBF.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0xF]);
  }
  return text;
}

// Checks layout only, so other versions pass too.
bool Uuid::IsValid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
      return false;
  }
  return true;
}

}  // namespace Engine
