#pragma once
#include <array>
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

namespace Korvelsoft {

// The byte pipeline: object -> XML -> gzip (optional) -> AES (optional) -> base64, and back.
// It never raises for bad data: a failed write is logged and gives empty bytes, a failed read
// gives the caller's default.
class SerializationUtility {
 public:
  static constexpr const char* LOG_CATEGORY = "Serialization";

  template <class T>
  static std::string SerializeToBase64(const T& obj, bool compress, const Engine::AesCbc* cipher) {
    return ToStringBase64(SerializeToByteArray(obj, compress, cipher));
  }

  template <class T>
  static Engine::Bytes SerializeToByteArray(const T& obj, bool compress, const Engine::AesCbc* cipher) {
    Engine::Bytes target;
    SerializeIntoMem(obj, target, compress, cipher);
    return target;
  }

  // Appends the pipeline's bytes to the target, or nothing when any step fails.
  template <class T>
  static void SerializeIntoMem(const T& obj, Engine::Bytes& target, bool compress,
                               const Engine::AesCbc* cipher) {
    try {
      Engine::Bytes work;
      XmlUtility::ObjectToXMLStream(obj, work);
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
                                                bool compressed, const Engine::AesCbc* cipher) {
    if (text.empty()) return defaultValue;
    try {
      Engine::Bytes bytes = FromStringBase64(text);
      return DeserializeFromByteArray<T>(bytes, defaultValue, compressed, cipher);
    } catch (const std::exception&) {
      return defaultValue;
    }
  }

  template <class T>
  static std::optional<T> DeserializeFromByteArray(std::span<const uint8_t> bytes,
                                                   std::optional<T> defaultValue, bool compressed,
                                                   const Engine::AesCbc* cipher) {
    try {
      Engine::Bytes plain = AESEncryption::Decrypt(bytes, cipher);
      Engine::Bytes stream;
      ZipUtility::HandleDecompression(compressed, plain, stream);
      std::optional<T> result = defaultValue;
      XmlUtility::DeserializeXML(result, stream);
      return result;
    } catch (const std::exception&) {
      return defaultValue;
    }
  }

  static std::array<uint8_t, 16> GetMD5(std::span<const uint8_t> bytes);
  static std::string GetMD5asBase64(std::span<const uint8_t> bytes);
  static std::string ToStringBase64(std::span<const uint8_t> bytes);
  // Throws Engine::CodecError for text that is not base64.
  static Engine::Bytes FromStringBase64(std::string_view text);
};

}  // namespace Korvelsoft
