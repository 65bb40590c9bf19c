#include "platform/codec/Gzip.h"

#include <zlib.h>

#include <ctime>
#include <string>

#include "platform/codec/CodecError.h"

namespace Engine {
namespace {

void PutLittleEndian32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One compressor per thread, reset for each use: its state is a quarter of a megabyte that would
// otherwise be allocated, touched page by page and given back on every save.
struct Deflater {
  z_stream z{};
  bool open = false;
  ~Deflater() {
    if (open) deflateEnd(&z);
  }
  z_stream& Ready() {
    if (open) {
      if (deflateReset(&z) == Z_OK) return z;
      deflateEnd(&z);
      open = false;
    }
    z = z_stream{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw CodecError("Could not start the compressor.");
    open = true;
    return z;
  }
};

struct Inflater {
  z_stream z{};
  bool open = false;
  ~Inflater() {
    if (open) inflateEnd(&z);
  }
};

}  // namespace

uint32_t Gzip::LocalModificationTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<uint32_t>(static_cast<int64_t>(now) + local.tm_gmtoff);
}

Bytes Gzip::Compress(std::span<const uint8_t> data, std::string_view comment, uint32_t modificationTime) {
  for (char c : comment)
    if (c == '\0') throw CodecError("A gzip comment cannot hold a zero byte.");
  // zlib's own gzip writer would put extra flags 02 at level 9; the format wants 00, so the
  // header and trailer are ours around raw deflate.
  Bytes out{0x1F, 0x8B, 0x08, FLAG_COMMENT};
  PutLittleEndian32(out, modificationTime);
  out.push_back(0x00);
  out.push_back(OS_UNKNOWN);
  out.insert(out.end(), comment.begin(), comment.end());
  out.push_back(0x00);

  static thread_local Deflater deflater;
  z_stream& z = deflater.Ready();
  size_t headerSize = out.size();
  out.resize(headerSize + deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data() + headerSize;
  z.avail_out = static_cast<uInt>(out.size() - headerSize);
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw CodecError("Compression failed.");
  out.resize(headerSize + z.total_out);

  uint32_t crc = static_cast<uint32_t>(crc32(0L, data.data(), static_cast<uInt>(data.size())));
  PutLittleEndian32(out, crc);
  PutLittleEndian32(out, static_cast<uint32_t>(data.size()));
  return out;
}

Bytes Gzip::Decompress(std::span<const uint8_t> data, size_t maxOutput) {
  if (data.size() < 18 || data[0] != 0x1F || data[1] != 0x8B)
    throw CodecError("The magic number in GZip header is not correct.");
  Inflater inf;
  // windowBits 31: gzip wrapper only, header fields and the CRC-32 and length are checked by zlib.
  if (inflateInit2(&inf.z, 31) != Z_OK) throw CodecError("Could not start the decompressor.");
  inf.open = true;
  Bytes out;
  uint8_t chunk[4096];
  size_t offset = 0;
  while (true) {
    inf.z.next_in = const_cast<Bytef*>(data.data() + offset);
    inf.z.avail_in = static_cast<uInt>(data.size() - offset);
    int rc;
    do {
      inf.z.next_out = chunk;
      inf.z.avail_out = sizeof chunk;
      rc = inflate(&inf.z, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END) throw CodecError("The gzip data is damaged.");
      const size_t produced = sizeof chunk - inf.z.avail_out;
      if (produced > maxOutput - out.size())
        throw CodecError("The gzip data inflates to more than " + std::to_string(maxOutput) + " bytes.");
      out.insert(out.end(), chunk, chunk + produced);
      if (rc == Z_OK && inf.z.avail_in == 0 && inf.z.avail_out != 0)
        throw CodecError("The gzip data is truncated.");
    } while (rc != Z_STREAM_END);
    offset = data.size() - inf.z.avail_in;
    if (offset == data.size()) return out;
    // Concatenated members decode to the concatenation; anything else after a member is damage.
    if (data.size() - offset < 2 || data[offset] != 0x1F || data[offset + 1] != 0x8B)
      throw CodecError("Unexpected data after the gzip member.");
    if (inflateReset(&inf.z) != Z_OK) throw CodecError("Could not restart the decompressor.");
  }
}

}  // namespace Engine
