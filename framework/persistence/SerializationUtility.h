#pragma once
#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/logging/DevLog.h"
#include "framework/persistence/AESEncryption.h"
#include "framework/persistence/XmlUtility.h"
#include "framework/persistence/ZipUtility.h"
#include "platform/codec/AesCbc.h"
#include "platform/codec/Bytes.h"
#include "platform/codec/CodecError.h"

namespace Korvelsoft {

// The byte pipeline: object -> XML -> gzip (optional) -> AES (optional) -> base64, and back.
// It never raises for bad data: a failed write is logged and gives empty bytes, a failed read
// gives the caller's default.
class SerializationUtility {
 public:
  static constexpr const char* LOG_CATEGORY = "Serialization";

  // The largest document the pipeline writes or reads unless told otherwise (a project sets its
  // own through the storage's maxSaveBytes).
  static constexpr size_t DEFAULT_MAX_BYTES = 16u * 1024u * 1024u;

  template <class T>
  static std::string SerializeToBase64(const T& obj, bool compress, const Engine::AesCbc* cipher,
                                       size_t maxBytes = DEFAULT_MAX_BYTES) {
    return ToStringBase64(SerializeToByteArray(obj, compress, cipher, maxBytes));
  }

  template <class T>
  static Engine::Bytes SerializeToByteArray(const T& obj, bool compress, const Engine::AesCbc* cipher,
                                            size_t maxBytes = DEFAULT_MAX_BYTES) {
    Engine::Bytes target;
    SerializeIntoMem(obj, target, compress, cipher, maxBytes);
    return target;
  }

  // Appends the pipeline's bytes to the target, or nothing when any step fails. A document larger
  // than maxBytes fails: what is written must be readable by the same limit.
  template <class T>
  static void SerializeIntoMem(const T& obj, Engine::Bytes& target, bool compress,
                               const Engine::AesCbc* cipher, size_t maxBytes = DEFAULT_MAX_BYTES) {
    try {
      Engine::Bytes work;
      XmlUtility::ObjectToXMLStream(obj, work);
      if (work.size() > maxBytes) throw Engine::CodecError(TooLargeMessage(work.size(), maxBytes));
      ZipUtility::HandleCompression(compress, work);
      AESEncryption::EncryptStream(work, cipher);
      target.insert(target.end(), work.begin(), work.end());
    } catch (const std::exception& e) {
      DevLog::LogError(LOG_CATEGORY, std::string("Error on Serialization: ") + e.what());
    }
  }

  // The decoded object, or the default for an empty text and for anything that does not decode.
  template <class T>
  static std::optional<T> DeserializeFromBase64(std::string_view text, std::optional<T> defaultValue,
                                                bool compressed, const Engine::AesCbc* cipher,
                                                size_t maxBytes = DEFAULT_MAX_BYTES) {
    if (text.empty()) return defaultValue;
    Decoded<T> decoded = DecodeFromBase64<T>(text, compressed, cipher, maxBytes);
    return decoded.value ? std::move(decoded.value) : defaultValue;
  }

  template <class T>
  static std::optional<T> DeserializeFromByteArray(std::span<const uint8_t> bytes,
                                                   std::optional<T> defaultValue, bool compressed,
                                                   const Engine::AesCbc* cipher,
                                                   size_t maxBytes = DEFAULT_MAX_BYTES) {
    Decoded<T> decoded = DecodeFromByteArray<T>(bytes, compressed, cipher, maxBytes);
    return decoded.value ? std::move(decoded.value) : defaultValue;
  }

  // What a read gave: the object, or why there is none (empty when the text held no T).
  template <class T>
  struct Decoded {
    std::optional<T> value;
    std::string error;
  };

  // The read with its reason. The text may not be longer than a document of maxBytes could make,
  // and neither the inflated nor the plain document may exceed maxBytes: hostile input costs
  // bounded time and memory.
  template <class T>
  static Decoded<T> DecodeFromBase64(std::string_view text, bool compressed, const Engine::AesCbc* cipher,
                                     size_t maxBytes = DEFAULT_MAX_BYTES) {
    if (text.size() > MaxTextLength(maxBytes))
      return {std::nullopt, "the text is " + std::to_string(text.size()) + " characters, more than a save of " +
                                std::to_string(maxBytes) + " bytes can be"};
    try {
      Engine::Bytes bytes = FromStringBase64(text);
      return DecodeFromByteArray<T>(bytes, compressed, cipher, maxBytes);
    } catch (const std::exception& e) {
      return {std::nullopt, e.what()};
    }
  }

  template <class T>
  static Decoded<T> DecodeFromByteArray(std::span<const uint8_t> bytes, bool compressed,
                                        const Engine::AesCbc* cipher, size_t maxBytes = DEFAULT_MAX_BYTES) {
    try {
      Engine::Bytes plain = AESEncryption::Decrypt(bytes, cipher);
      Engine::Bytes stream;
      ZipUtility::HandleDecompression(compressed, plain, stream, maxBytes);
      if (stream.size() > maxBytes) throw Engine::CodecError(TooLargeMessage(stream.size(), maxBytes));
      std::optional<T> result;
      XmlUtility::DeserializeXML(result, stream);
      return {std::move(result), {}};
    } catch (const std::exception& e) {
      return {std::nullopt, e.what()};
    }
  }

  // The longest base64 text a document of maxBytes can become: deflate may grow data a little,
  // the header and the cipher's padding add a few bytes more.
  static size_t MaxTextLength(size_t maxBytes) {
    const size_t bytes = maxBytes + maxBytes / 64 + 4096;
    return (bytes + 2) / 3 * 4;
  }

  static std::array<uint8_t, 16> GetMD5(std::span<const uint8_t> bytes);
  static std::string GetMD5asBase64(std::span<const uint8_t> bytes);
  static std::string ToStringBase64(std::span<const uint8_t> bytes);
  // Throws Engine::CodecError for text that is not base64.
  static Engine::Bytes FromStringBase64(std::string_view text);

 private:
  static std::string TooLargeMessage(size_t size, size_t maxBytes) {
    return "the document is larger than the limit of " + std::to_string(maxBytes) + " bytes (" +
           (size > maxBytes ? "at least " : "") + std::to_string(size) + ")";
  }
};

}  // namespace Korvelsoft
