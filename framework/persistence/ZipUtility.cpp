/*
 * Turns a buffer into a gzip member and back, or leaves the bytes as they are when the flag is
 * off; the reading side goes by the flag alone and does not probe the bytes, so it needs the value
 * used for writing.
 */
#include "framework/persistence/ZipUtility.h"

#include <stdexcept>

#include "framework/persistence/SerializationUtility.h"
#include "platform/codec/Gzip.h"

namespace Korvelsoft {

void ZipUtility::ZipStream(Engine::Bytes* stream, int bufferSize) {
  if (!stream) throw std::invalid_argument("Value cannot be null. (Parameter 'stream')");
  // Must come before the next line overwrites the buffer, or the digest would cover the compressed
  // bytes.
  std::string comment = SerializationUtility::GetMD5asBase64(*stream);
  *stream = Engine::Gzip::Compress(*stream, comment, Engine::Gzip::LocalModificationTime());
}

void ZipUtility::HandleCompression(bool compress, Engine::Bytes& stream) {
  if (compress) ZipStream(&stream, ZIP_BUFFER_SIZE);
}

void ZipUtility::HandleDecompression(bool compressed, std::span<const uint8_t> bytes, Engine::Bytes& output,
                                     size_t maxOutput) {
  if (compressed) {
    UnzipBytes(output, bytes, maxOutput);
  } else {
    // maxOutput plays no part here; DecodeFromByteArray compares the size of the result with its
    // limit afterwards.
    output.assign(bytes.begin(), bytes.end());
  }
}

void ZipUtility::UnzipBytes(Engine::Bytes& output, std::span<const uint8_t> bytes, size_t maxOutput) {
  UnzipStream(output, bytes, maxOutput);
}

void ZipUtility::UnzipStream(Engine::Bytes& output, std::span<const uint8_t> input, size_t maxOutput) {
  // The comment is not checked: other writers put none there.
  output = Engine::Gzip::Decompress(input, maxOutput);
}

}  // namespace Korvelsoft
