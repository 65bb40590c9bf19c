/*
 * Converts between bytes and base64 text. Encoding is one OpenSSL call; decoding makes two passes
 * over a table built at compile time. The first pass drops white space and checks characters and
 * padding, and the second turns each group of four into up to three bytes, relying on pads being
 * last.
 */
#include "platform/codec/Base64.h"

#include <openssl/evp.h>

#include <array>

#include "platform/codec/CodecError.h"

namespace Engine {
namespace {

// The marks are negative so that they cannot clash with the digit values 0 to 63.
constexpr int8_t kPad = -2;
constexpr int8_t kSpace = -3;
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = kInvalid;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
  t['='] = kPad;
  for (char c : {' ', '\t', '\r', '\n'}) t[static_cast<uint8_t>(c)] = kSpace;
  return t;
}
constexpr auto kTable = MakeTable();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  // Rounds up to whole groups: 4 bytes give 4 * (6 / 3) = 8 characters.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  // EVP_EncodeBlock writes no line breaks (the streaming encoder would) and adds a terminator.
  std::string buffer(out.size() + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(buffer.data()), bytes.data(),
                          static_cast<int>(bytes.size()));
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}

Bytes Base64::Decode(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  size_t pads = 0;
  for (char c : text) {
    int8_t v = kTable[static_cast<uint8_t>(c)];
    if (v == kSpace) continue;
    if (v == kInvalid)
      throw CodecError("The input is not a valid Base-64 string as it contains a non-base 64 character.");
    if (v == kPad) {
      ++pads;
    } else if (pads > 0) {
      throw CodecError("The input is not a valid Base-64 string: padding in the middle.");
    }
    digits.push_back(c);
  }
  // Pads were kept in `digits`, so they count towards the multiple of four.
  if (digits.size() % 4 != 0 || pads > 2)
    throw CodecError("The input is not a valid Base-64 string: invalid length or padding.");
  Bytes out;
  out.reserve(digits.size() / 4 * 3);
  for (size_t i = 0; i < digits.size(); i += 4) {
    uint32_t block = 0;
    int count = 0;
    for (size_t j = 0; j < 4; ++j) {
      int8_t v = kTable[static_cast<uint8_t>(digits[i + j])];
      if (v == kPad) break;
      // The first digit fills the top six of 24 bits: "QUI=" gives 16, 20 and 8, hence 0x414200
      // and the bytes 0x41, 0x42.
      block |= static_cast<uint32_t>(v) << (18 - 6 * j);
      ++count;
    }
    if (count < 2) throw CodecError("The input is not a valid Base-64 string: invalid padding.");
    out.push_back(static_cast<uint8_t>(block >> 16));
    if (count > 2) out.push_back(static_cast<uint8_t>(block >> 8));
    if (count > 3) out.push_back(static_cast<uint8_t>(block));
  }
  return out;
}

}  // namespace Engine
