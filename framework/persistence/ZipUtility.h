#pragma once
#include <cstddef>
#include <cstdint>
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
  // Puts the bytes, decompressed when `compressed`, into `output`. Throws Engine::CodecError, also
  // as soon as the decompressed bytes would exceed maxOutput.
  static void HandleDecompression(bool compressed, std::span<const uint8_t> bytes, Engine::Bytes& output,
                                  size_t maxOutput = SIZE_MAX);
  static void UnzipBytes(Engine::Bytes& output, std::span<const uint8_t> bytes, size_t maxOutput = SIZE_MAX);
  static void UnzipStream(Engine::Bytes& output, std::span<const uint8_t> input, size_t maxOutput = SIZE_MAX);

  static constexpr int ZIP_BUFFER_SIZE = 2048;
};

}  // namespace Korvelsoft
