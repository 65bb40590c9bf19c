#pragma once
#include <span>

#include "platform/codec/Bytes.h"

namespace Korvelsoft {

// The compression step: one gzip member whose comment is the base64 MD5 of the uncompressed bytes.
class ZipUtility {
 public:
  // Replaces the stream's content by its gzip member. Throws std::invalid_argument naming "stream"
  // when given none. The buffer size is the platform's copy buffer; zlib needs no such buffer.
  static void ZipStream(Engine::Bytes* stream, int bufferSize);
  static void HandleCompression(bool compress, Engine::Bytes& stream);
  // Puts the bytes, decompressed when `compressed`, into `output`. Throws Engine::CodecError.
  static void HandleDecompression(bool compressed, std::span<const uint8_t> bytes, Engine::Bytes& output);
  static void UnzipBytes(Engine::Bytes& output, std::span<const uint8_t> bytes);
  static void UnzipStream(Engine::Bytes& output, std::span<const uint8_t> input);

  static constexpr int ZIP_BUFFER_SIZE = 2048;
};

}  // namespace Korvelsoft
