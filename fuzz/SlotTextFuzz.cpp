// The slot text decoder as the game runs it at start-up: base64, AES, gzip, the XML dictionary,
// then every section in it. The first byte picks the layer the rest of the input stands for, and
// the layers above it are applied first, so each layer gets inputs of its own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SecureStorage.h"
#include "framework/persistence/SerializationUtility.h"
#include "game/level/SaveData.h"
#include "platform/codec/Base64.h"
#include "platform/codec/XmlSerializer.h"

namespace {

using Korvelsoft::SecureStorage;
using Korvelsoft::SerializationUtility;

enum Layer : uint8_t { BASE64_TEXT, CIPHERTEXT, GZIP_MEMBER, XML_DOCUMENT, LAYERS };

// The max is small so the fuzzer also meets the limit itself.
constexpr size_t kMaxBytes = 1 << 20;

void ReadSections(const SecureStorage::Dictionary& dictionary) {
  SecureStorage::IsCompleteSave(dictionary);
  for (const auto& [key, text] : dictionary) {
    try {
      Engine::ParseXmlInt32(text);
    } catch (const Engine::CodecError&) {
    }
    auto wrapper =
        SerializationUtility::DeserializeFromBase64<Korvelsoft::SaveDataWrapper>(text, std::nullopt, false, nullptr);
    if (!wrapper || !wrapper->data) continue;
    try {
      Pitfray::SaveData::FromJson(*wrapper->data);
    } catch (const Engine::CodecError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto& storage = PitfrayFuzz::ShippedStorage::Get();
  const Engine::AesCbc* cipher = storage.keystore.Cipher();
  const uint8_t layer = data[0] % LAYERS;
  Engine::Bytes bytes(data + 1, data + size);
  std::string text;
  switch (layer) {
    case BASE64_TEXT:
      text.assign(bytes.begin(), bytes.end());
      break;
    case XML_DOCUMENT:
      Korvelsoft::ZipUtility::HandleCompression(true, bytes);
      [[fallthrough]];
    case GZIP_MEMBER:
      Korvelsoft::AESEncryption::EncryptStream(bytes, cipher);
      [[fallthrough]];
    case CIPHERTEXT:
      text = Engine::Base64::Encode(bytes);
      break;
  }
  auto read = SecureStorage::DecodeData(text, true, cipher, kMaxBytes);
  if (read.value) ReadSections(*read.value);
  return 0;
}
