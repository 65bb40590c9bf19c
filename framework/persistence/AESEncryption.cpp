/*
 * Recovers an AES key and IV from two configured texts and runs the cipher over byte buffers.
 * LoadData decodes the first text, unmasks it with the second, splits the result at the bar and
 * keeps the cipher built from the two parts. The encrypting and decrypting functions are static
 * and take the cipher as an argument, so a caller loads first and then passes Cipher().
 * ValidateKeyTexts repeats the same steps without an instance and reports the first failure as
 * text.
 */
#include "framework/persistence/AESEncryption.h"

#include <stdexcept>

#include "platform/codec/Base64.h"
#include "platform/codec/CodecError.h"

namespace Korvelsoft {
namespace {

// One byte per UTF-16 unit of the text: ASCII as is, "?" for the rest. A code point outside the
// BMP is two units; a byte that is not UTF-8 decodes to U+FFFD, one unit.
Engine::Bytes AsciiMask(std::string_view text) {
  Engine::Bytes mask;
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      mask.push_back(b);
      ++i;
      continue;
    }
    // The lead byte's high bits give the sequence length; 1 marks a byte that cannot start a
    // sequence.
    size_t length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    bool valid = length > 1 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<uint8_t>(text[i + k]) & 0xC0) == 0x80;
    // Steps over a single byte, so the bytes after a broken sequence are examined afresh.
    if (!valid) length = 1;
    mask.push_back('?');
    // The count matters as much as the content: one mask byte more or less would shift the mask
    // against every later key byte.
    if (valid && length == 4) mask.push_back('?');
    i += length;
  }
  return mask;
}

// The parts are views into `text`, which must outlive them. Text without a bar gives one part, and
// a bar at the end gives an empty last part.
std::vector<std::string_view> SplitAtBars(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  return true;
}

}  // namespace

bool AESEncryption::LoadData(std::string_view key, std::string_view unique) {
  if (key.empty()) return false;
  Engine::Bytes bytes = Engine::Base64::Decode(key);
  if (bytes.empty()) return false;
  // Decoding and unmasking stand outside the try, so an empty mask reaches the caller as an
  // exception, while a failure to build the cipher returns false.
  XorKeyBytes(bytes, unique);
  try {
    encryption = GetRijndaelKey(bytes);
    return true;
  } catch (const std::exception&) {
    encryption.reset();
    return false;
  }
}

void AESEncryption::XorKeyBytes(Engine::Bytes& keyBytes, std::string_view unique) {
  Engine::Bytes mask = AsciiMask(unique);
  // Must come before the loop, where the remainder by a mask size of zero would be undefined.
  if (mask.empty()) throw std::invalid_argument("The key mask is empty.");
  // XOR undoes itself, so the same call masks and unmasks. With a 3-byte mask, key byte 4 uses
  // mask byte 1.
  for (size_t j = 0; j < keyBytes.size(); ++j) keyBytes[j] ^= mask[j % mask.size()];
}

Engine::AesCbc AESEncryption::GetRijndaelKey(const Engine::Bytes& keyBytes) {
  // Bytes that are not UTF-8 never form a bar or base64 digits, so splitting the raw bytes reads
  // the same parts as decoding the text first.
  std::string_view text(reinterpret_cast<const char*>(keyBytes.data()), keyBytes.size());
  auto parts = SplitAtBars(text);
  if (parts.size() < 2) throw Engine::CodecError("The key text holds no \"|\".");
  // Parts after the second are ignored.
  return Engine::AesCbc(Engine::Base64::Decode(parts[0]), Engine::Base64::Decode(parts[1]));
}

Engine::Bytes AESEncryption::Encrypt(std::span<const uint8_t> plain, const Engine::AesCbc& cipher) {
  return cipher.Encrypt(plain);
}

Engine::Bytes AESEncryption::Decrypt(std::span<const uint8_t> data, const Engine::AesCbc* cipher) {
  // Mirrors EncryptStream, which leaves the stream as it is without a cipher, so data written that
  // way reads back through the same call.
  if (!cipher) return Engine::Bytes(data.begin(), data.end());
  return cipher->Decrypt(data);
}

void AESEncryption::EncryptStream(Engine::Bytes& stream, const Engine::AesCbc* cipher) {
  if (cipher) stream = Encrypt(stream, *cipher);
}

std::string AESEncryption::ValidateKeyTexts(std::string_view key1, std::string_view key2) {
  if (IsBlank(key1)) return "key1 is empty";
  // A key2 that passes this check gives at least one mask byte, so XorKeyBytes below cannot throw
  // for an empty mask.
  if (IsBlank(key2)) return "key2 is empty";
  Engine::Bytes bytes;
  try {
    bytes = Engine::Base64::Decode(key1);
  } catch (const Engine::CodecError&) {
    return "key1 is not base64 text";
  }
  if (bytes.empty()) return "key1 holds no bytes";
  XorKeyBytes(bytes, key2);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto parts = SplitAtBars(text);
  if (parts.size() < 2) return "key1 unmasked with key2 is not a key and an IV separated by \"|\"";
  Engine::Bytes key, iv;
  try {
    key = Engine::Base64::Decode(parts[0]);
  } catch (const Engine::CodecError&) {
    return "the AES key inside key1 is not base64 text";
  }
  try {
    iv = Engine::Base64::Decode(parts[1]);
  } catch (const Engine::CodecError&) {
    return "the IV inside key1 is not base64 text";
  }
  // Lengths are checked here without building a cipher, so the reason can state the actual size.
  if (!Engine::AesCbc::IsValidKeyLength(key.size()))
    return "the AES key inside key1 is " + std::to_string(key.size()) +
           " bytes long; it must be 16, 24 or 32";
  if (iv.size() != Engine::AesCbc::IV_LENGTH)
    return "the IV inside key1 is " + std::to_string(iv.size()) + " bytes long; it must be 16";
  return {};
}

}  // namespace Korvelsoft
