/*
 * Checks Base64 in both directions, with strict and lenient decoding cases, and MD5 against known
 * digests. The digests are compared as Base64 text, so a broken encoder would fail the MD5 test
 * too.
 */
#include <gtest/gtest.h>

#include "platform/codec/Base64.h"
#include "platform/codec/CodecError.h"
#include "platform/codec/Md5.h"

using Engine::Base64;
using Engine::Bytes;
using Engine::ToBytes;
using Engine::ToString;

namespace {

// For MD5 the encoded text is the Base64 of the digest of plain, not of plain itself.
struct Vector {
  const char* plain;
  const char* encoded;
};

TEST(Base64Test, EncodesAndDecodesTheRfcVectors) {
  // Lengths 0 to 6 meet each remainder modulo three twice or more, and so each amount of padding.
  const Vector vectors[] = {{"", ""},
                            {"f", "Zg=="},
                            {"fo", "Zm8="},
                            {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="},
                            {"fooba", "Zm9vYmE="},
                            {"foobar", "Zm9vYmFy"}};
  for (const auto& v : vectors) {
    EXPECT_EQ(Base64::Encode(ToBytes(v.plain)), v.encoded);
    EXPECT_EQ(ToString(Base64::Decode(v.encoded)), v.plain);
  }
}

TEST(Base64Test, LongInputHasNoLineBreaks) {
  Bytes bytes(300, 0xAB);
  std::string text = Base64::Encode(bytes);
  // 300 bytes are 100 groups of three, each giving four characters, with no padding.
  EXPECT_EQ(text.size(), 400u);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64Test, DecodesLikeThePlatform) {
  struct Case {
    const char* text;
    const char* plain;  // null: must throw
  };
  // "QR==" carries 010000 010001: the first eight bits are 'A' and the last four are dropped. An
  // encoder would write "QQ==", so decoding accepts more than encoding produces.
  const Case cases[] = {
      {"QR==", "A"},                 // unused low bits are ignored
      {" Zm 9v\r\nYg==\t", "foob"},  // white space anywhere
      {"Q=Q=", nullptr},             // padding in the middle
      {"Q===", nullptr},             // three pads
      {"====", nullptr},
      {"Zm9", nullptr},       // not a multiple of four
      {"Zm9v!A==", nullptr},  // foreign character
      {"Zm9vYg=", nullptr},
      {"Zg==Zg==", nullptr},  // data after the padding
  };
  for (const auto& c : cases) {
    // An empty plain text would still be a valid expectation; only a null pointer selects the
    // throwing branch.
    if (c.plain) {
      EXPECT_EQ(ToString(Base64::Decode(c.text)), c.plain) << c.text;
    } else {
      EXPECT_THROW(Base64::Decode(c.text), Engine::CodecError) << c.text;
    }
  }
}

TEST(Md5Test, MatchesTheRfcVectors) {
  const Vector vectors[] = {{"", "1B2M2Y8AsgTpgAmY7PhCfg=="},
                            {"abc", "kAFQmDzST7DWlj99KOF/cg=="},
                            {"message digest", "+WtpfXy3k41SWi8xqvFh0A=="}};
  for (const auto& v : vectors) {
    auto digest = Engine::Md5::Digest(ToBytes(v.plain));
    EXPECT_EQ(Base64::Encode(digest), v.encoded) << v.plain;
  }
}

}  // namespace
