#include <gtest/gtest.h>

#include "platform/codec/CodecError.h"
#include "platform/codec/Json.h"

using Engine::Json;

namespace {

TEST(JsonTest, WritesMembersInOrderWithoutWhiteSpace) {
  Json::Value v;
  v["LaunchCount"] = 3;
  v["Zeta"] = Json::FromOptional(std::nullopt);
  v["Alpha"] = Json::FromOptional(std::string("x"));
  v["List"] = Json::Value::array({1, 2.5, true});
  EXPECT_EQ(Json::Dump(v), R"({"LaunchCount":3,"Zeta":null,"Alpha":"x","List":[1,2.5,true]})");
  EXPECT_EQ(Json::ToOptional(v["Zeta"]), std::nullopt);
  EXPECT_EQ(Json::ToOptional(v["Alpha"]), "x");
}

TEST(JsonTest, EscapesAsThePlatformWriter) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"\"\\/", R"("\"\\/")"},
      {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7F \xC3\xA9", "\"\x7F \xC3\xA9\""},
      {"\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
      {"a\xFF"
       "b",
       "\"a\xEF\xBF\xBD"
       "b\""},  // not UTF-8: replaced, never a failed write
  };
  for (const auto& c : cases) EXPECT_EQ(Json::Dump(c.text), c.json) << testing::PrintToString(c.text);
  EXPECT_EQ(Json::Parse(R"("\u2028")").get<std::string>(), "\xE2\x80\xA8");
}

TEST(JsonTest, ParseErrors) {
  EXPECT_THROW(Json::Parse("{\"a\":"), Engine::CodecError);
  EXPECT_FALSE(Json::TryParse("nope").has_value());
  EXPECT_EQ(Json::TryParse(R"({"b":1,"a":2})")->begin().key(), "b");
}

TEST(JsonTest, FindsMembersExactlyFirstThenIgnoringCase) {
  Json::Value v = Json::Parse(R"({"Store":"a","store":"b","TRANSACTIONID":"c"})");
  EXPECT_EQ(*Json::FindMember(v, "store"), "b");
  EXPECT_EQ(*Json::FindMember(v, "STORE"), "a");
  EXPECT_EQ(*Json::FindMember(v, "transactionId"), "c");
  EXPECT_EQ(Json::FindMember(v, "payload"), nullptr);
  EXPECT_EQ(Json::FindMember(Json::Value::array({1}), "store"), nullptr);
}

TEST(JsonTest, DateTimesUseTheRoundTripForm) {
  const int64_t second = Json::TICKS_PER_SECOND;
  // 2021-03-04T05:06:07 UTC
  const int64_t base = Json::UNIX_EPOCH_TICKS + 1614834367LL * second;
  struct Case {
    int64_t ticks;
    const char* text;
  };
  const Case cases[] = {
      {base, "2021-03-04T05:06:07Z"},
      {base + 1234567, "2021-03-04T05:06:07.1234567Z"},
      {base + 5000000, "2021-03-04T05:06:07.5Z"},
      {base + 1200, "2021-03-04T05:06:07.00012Z"},
      {base + 1, "2021-03-04T05:06:07.0000001Z"},
      {0, "0001-01-01T00:00:00Z"},
      {Json::MAX_TICKS, "9999-12-31T23:59:59.9999999Z"},
      {Json::UNIX_EPOCH_TICKS + 951782400LL * second, "2000-02-29T00:00:00Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Json::FormatUtcDateTime(c.ticks), c.text);
    EXPECT_EQ(Json::ParseUtcDateTime(c.text), c.ticks) << c.text;
  }
  EXPECT_EQ(Json::ParseUtcDateTime("2021-03-04T07:06:07.5+02:00"), base + 5000000);
  EXPECT_EQ(Json::ParseUtcDateTime("2021-03-04T05:06:07"), base);
  EXPECT_EQ(Json::ParseUtcDateTime("2021-03-04T05:06:07.12345678Z"),
            base + 1234567);  // digits past seven ignored
  for (const char* bad : {"", "2021-02-29T00:00:00Z", "2021-03-04 05:06:07Z", "2021-03-04T24:00:00Z",
                          "2021-03-04T05:06:07.Z", "2021-03-04T05:06:07Zjunk", "21-03-04T05:06:07Z"})
    EXPECT_EQ(Json::ParseUtcDateTime(bad), std::nullopt) << bad;
  EXPECT_THROW(Json::FormatUtcDateTime(-1), Engine::CodecError);
}

}  // namespace
