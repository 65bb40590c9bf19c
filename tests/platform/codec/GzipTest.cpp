/*
 * Checks gzip members byte by byte and by round trip, using zlib directly as the reference for the
 * checksum, the compressed body and members written by another compressor. Compression is expected
 * to give the same bytes whatever was compressed before it. Decompression must accept foreign
 * headers and joined members, and must throw on damage in the header, body or trailer.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <ctime>

#include "platform/codec/CodecError.h"
#include "platform/codec/Gzip.h"

using Engine::Bytes;
using Engine::Gzip;

namespace {

// Repeats a 44-character phrase, which deflate shrinks very well; the size check in the header
// test depends on that.
Bytes Text(size_t n) {
  Bytes b;
  const char* words = "the quick brown fox jumps over the lazy dog ";
  for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(words[i % std::strlen(words)]));
  return b;
}

uint32_t ReadLittleEndian32(const Bytes& b, size_t at) {
  // The top byte is cast before its shift because it would otherwise be promoted to a signed int,
  // and a value of 0x80 or more would run into the sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// A member as zlib's own gzip writer makes it: another header (a file name, OS 03, XFL 02).
Bytes ZlibGzip(const Bytes& data) {
  z_stream z{};
  // Window bits 31 mean 15 plus 16, which asks zlib for a gzip wrapper.
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
  gz_header header{};
  header.os = 3;
  header.name = reinterpret_cast<Bytef*>(const_cast<char*>("save.xml"));
  // Adds a checksum of the header itself, another optional field the reader has to step over.
  header.hcrc = 1;
  deflateSetHeader(&z, &header);
  // deflate is called just once with Z_FINISH, so the whole member must fit; the 64 bytes are
  // spare room.
  Bytes out(deflateBound(&z, static_cast<uLong>(data.size())) + 64);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST(GzipTest, WritesTheHeaderAndTrailerOfTheFormat) {
  Bytes data = Text(5000);
  const std::string comment = "1B2M2Y8AsgTpgAmY7PhCfg==";
  Bytes member = Gzip::Compress(data, comment, 0x12345678);
  // Signature, deflate method, the flag for a comment, the time 0x12345678 with its low byte
  // first, no extra flags, and 0xFF for an unknown system.
  const Bytes header{0x1F, 0x8B, 0x08, 0x10, 0x78, 0x56, 0x34, 0x12, 0x00, 0xFF};
  // The 9 is the comment's closing zero plus the 8-byte trailer. Stopping here keeps the fixed
  // offsets below in range.
  ASSERT_GT(member.size(), header.size() + comment.size() + 9);
  EXPECT_EQ(Bytes(member.begin(), member.begin() + 10), header);
  EXPECT_EQ(std::string(member.begin() + 10, member.begin() + 34), comment);
  EXPECT_EQ(member[34], 0x00);
  // The trailer is the CRC-32 of the uncompressed data followed by its length, four bytes each.
  EXPECT_EQ(ReadLittleEndian32(member, member.size() - 8),
            crc32(0, data.data(), static_cast<uInt>(data.size())));
  EXPECT_EQ(ReadLittleEndian32(member, member.size() - 4), data.size());
  EXPECT_LT(member.size(), data.size() / 4);  // level 9 on repetitive text
  EXPECT_EQ(Gzip::Decompress(member), data);
}

// What a compressor fresh from deflateInit2 makes of the data, as the member's body.
Bytes FreshDeflate(const Bytes& data) {
  z_stream z{};
  // Negative window bits give a raw deflate stream without header or trailer. Level, memory level
  // and strategy must match those of the compressor under test, or the bytes would differ.
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  Bytes out(deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST(GzipTest, EachMemberIsCompressedAsIfByANewCompressor) {
  // The compressor is kept between calls: nothing of an earlier input (its window, its
  // dictionary, a call that was cut short) may reach the next member.
  Bytes other = Text(90000);
  for (auto& b : other) b = static_cast<uint8_t>(b ^ 0x5A);
  // The order matters: short and empty inputs follow a long one, where leftover state would show,
  // and the 70000-byte text comes back after different data.
  const Bytes inputs[] = {Text(70000), Text(12), {}, other, Text(70000), Text(3000)};
  for (const Bytes& data : inputs) {
    Bytes member = Gzip::Compress(data, "c", 0);
    const size_t header = 10 + 2;  // the fixed header and "c\0"
    ASSERT_GE(member.size(), header + 8);
    EXPECT_EQ(Bytes(member.begin() + header, member.end() - 8), FreshDeflate(data)) << data.size();
    EXPECT_EQ(Gzip::Decompress(member), data) << data.size();
  }
}

TEST(GzipTest, ModificationTimeIsLocalWallClock) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Local wall clock means the zone's offset is added to the UTC seconds: one hour east of UTC
  // gives 3600 more.
  int64_t expected = static_cast<int64_t>(now) + local.tm_gmtoff;
  // The clock is read twice, so a tick between the reads is tolerated.
  EXPECT_NEAR(static_cast<double>(Gzip::LocalModificationTime()), static_cast<double>(expected), 2.0);
}

TEST(GzipTest, ReadsMembersOfOtherCompressors) {
  for (size_t n : {0u, 1u, 4096u, 70000u}) {
    Bytes data = Text(n);
    EXPECT_EQ(Gzip::Decompress(ZlibGzip(data)), data) << n;
  }
  // Concatenated members read as the concatenation, as any gzip reader does.
  Bytes twice = ZlibGzip(Text(10));
  // The two members come from different writers, so the reader meets a new kind of header midway.
  Bytes second = Gzip::Compress(Text(20), "c", 0);
  twice.insert(twice.end(), second.begin(), second.end());
  Bytes expected = Text(10);
  Bytes tail = Text(20);
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Gzip::Decompress(twice), expected);
}

TEST(GzipTest, RejectsDamage) {
  Bytes good = Gzip::Compress(Text(3000), "comment", 7);
  std::vector<std::pair<const char*, Bytes>> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"garbage", Text(100)});
  cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))});
  cases.push_back({"no trailer", Bytes(good.begin(), good.end() - 8)});
  Bytes badCrc = good;
  // Size - 6 falls within the CRC, which occupies the bytes from size - 8 to size - 5.
  badCrc[badCrc.size() - 6] ^= 0xFF;
  cases.push_back({"bad CRC", badCrc});
  Bytes badLength = good;
  // The last byte is the highest of the length, so this flip changes it by 2^24 while the CRC
  // still matches.
  badLength[badLength.size() - 1] ^= 0x01;
  cases.push_back({"bad length", badLength});
  Bytes trailing = good;
  // 0x42 does not begin a gzip signature, so these bytes cannot pass as another member.
  trailing.push_back(0x42);
  trailing.push_back(0x42);
  cases.push_back({"trailing bytes", trailing});
  Bytes badMethod = good;
  // Byte 2 is the compression method, and 8 is deflate.
  badMethod[2] = 0x07;
  cases.push_back({"bad method", badMethod});
  for (const auto& [name, bytes] : cases) EXPECT_THROW(Gzip::Decompress(bytes), Engine::CodecError) << name;
}

}  // namespace
