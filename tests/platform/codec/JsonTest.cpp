/*
 * Pins the exact text and value rules of Engine::Json by comparing its results with literal
 * strings. Values are built through operator[], Push and MakeArray or read by Parse, then turned
 * back into text by Dump, the compact form, or Write, which can indent. Failures come in two
 * shapes: Parse and misused accessors throw CodecError, while TryParse and ParseUtcDateTime return
 * an empty optional. Each test builds its own values, so the tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/codec/CodecError.h"
#include "platform/codec/Json.h"

using Engine::Json;

namespace {

TEST(JsonTest, WritesMembersInOrderWithoutWhiteSpace) {
  // A default value turns into an object at the first operator[] with a name. Members must come
  // out in the order they were added, not sorted: Zeta stays before Alpha. An empty optional is
  // written as null and null reads back as an empty optional, so the member itself is not left
  // out.
  Json::Value v;
  v["LaunchCount"] = 3;
  v["Zeta"] = Json::FromOptional(std::nullopt);
  v["Alpha"] = Json::FromOptional(std::string("x"));
  v["List"] = Json::Value::MakeArray({1, 2.5, true});
  EXPECT_EQ(Json::Dump(v), R"({"LaunchCount":3,"Zeta":null,"Alpha":"x","List":[1,2.5,true]})");
  EXPECT_EQ(Json::ToOptional(v["Zeta"]), std::nullopt);
  EXPECT_EQ(Json::ToOptional(v["Alpha"]), "x");
}

TEST(JsonTest, EscapesAsThePlatformWriter) {
  struct Case {
    std::string text;
    std::string json;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: "\xFFb" would
  // be read as one number. The control character case passes its length, as the text starts with a
  // zero byte that would otherwise end it. The slash and the byte 7F stay as they are.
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
  EXPECT_EQ(Json::Parse(R"("\u2028")").GetString(), "\xE2\x80\xA8");
}

TEST(JsonTest, BytesThatAreNotUtf8BecomeOneReplacementPerBrokenRun) {
  // U+FFFD, the replacement character, in UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string text;
    std::string written;
  };
  // A sequence that starts validly and breaks off counts as one run: E2 80 before "b" gives one
  // replacement. A byte that cannot continue its lead ends the run at once: after ED only 80 to 9F
  // may follow, so ED A0 80 gives three. Dump and Write must agree on this.
  const Case cases[] = {
      {"\xE2\x80"
       "b",
       r + "b"},                                 // cut short, then the breaking byte on its own
      {"\xF0\x9F\x98", r},                       // cut short by the end
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // whole: kept
      {"\xC0\xAF", r + r},                       // an overlong lead, then a lone continuation
      {"\xED\xA0\x80", r + r + r},               // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},       // past U+10FFFF
      {"\xE0\x9F\x80", r + r + r},               // overlong
      {"a\x80\x80z", "a" + r + r + "z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Json::Dump(c.text), "\"" + c.written + "\"") << testing::PrintToString(c.text);
    EXPECT_EQ(Json::Write(c.text), "\"" + c.written + "\"") << testing::PrintToString(c.text);
  }
}

TEST(JsonTest, NumbersAreWrittenAsTheyWereRead) {
  // Each text must survive Parse and Dump unchanged, which needs the kind of number kept beside
  // its value: "123.0" stays a float and keeps its ".0", and the largest uint64 must not pass
  // through a double, which would round it.
  const char* texts[] = {"0",
                         "-3",
                         "18446744073709551615",
                         "-9223372036854775808",
                         "2.5",
                         "0.1",
                         "123.0",
                         "-0.0",
                         "1e+15",
                         "1e-05",
                         "0.0001",
                         "1.2345678901234568e+17",
                         "5e-324"};
  for (const char* text : texts) EXPECT_EQ(Json::Dump(Json::Parse(text)), text);
  // The float is widened to double before writing, so the digits show the float's real value and
  // not 0.1.
  EXPECT_EQ(Json::Dump(Json::Value(0.1f)), "0.10000000149011612");
  // JSON has no notation for NaN, so null stands in for it.
  EXPECT_EQ(Json::Dump(Json::Value(std::nan(""))), "null");
  EXPECT_EQ(Json::Dump(Json::Value(size_t{7})), "7");
  EXPECT_TRUE(Json::Parse("18446744073709551615").IsUnsigned());
  EXPECT_TRUE(Json::Parse("-1").IsInteger());
  EXPECT_TRUE(Json::Parse("1.0").IsFloat());
}

TEST(JsonTest, WriteIndentsForPeopleAndLeavesLineSeparatorsAlone) {
  const auto v = Json::Parse(R"({"b":1,"a":{"x":[],"y":{}},"c":[1,[2,3],{"k":"\u2028"}]})");
  EXPECT_EQ(Json::Write(v, 2),
            "{\n"
            "  \"b\": 1,\n"
            "  \"a\": {\n"
            "    \"x\": [],\n"
            "    \"y\": {}\n"
            "  },\n"
            "  \"c\": [\n"
            "    1,\n"
            "    [\n"
            "      2,\n"
            "      3\n"
            "    ],\n"
            "    {\n"
            "      \"k\": \"\xE2\x80\xA8\"\n"
            "    }\n"
            "  ]\n"
            "}");
  // Without an indent argument everything goes on one line. That differs from an indent of 0
  // below, which still breaks lines but puts no spaces before them.
  EXPECT_EQ(Json::Write(v), "{\"b\":1,\"a\":{\"x\":[],\"y\":{}},\"c\":[1,[2,3],{\"k\":\"\xE2\x80\xA8\"}]}");
  EXPECT_EQ(Json::Dump(v), R"({"b":1,"a":{"x":[],"y":{}},"c":[1,[2,3],{"k":"\u2028"}]})");
  EXPECT_EQ(Json::Write(Json::Parse("[1,{}]"), 0), "[\n1,\n{}\n]");
}

TEST(JsonTest, ParseErrors) {
  EXPECT_THROW(Json::Parse("{\"a\":"), Engine::CodecError);
  EXPECT_FALSE(Json::TryParse("nope").has_value());
  EXPECT_FALSE(Json::TryParse("[1] x").has_value());
  EXPECT_EQ(Json::TryParse(R"({"b":1,"a":2})")->members()[0].first, "b");
  struct Case {
    const char* text;
    size_t byte;
    const char* message;
  };
  // The byte position counts from 1. In "[1] x" the stray x is the fifth byte; for "{" the end of
  // input is reported one past the only byte, so 2.
  const Case cases[] = {
      {"{", 2,
       "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing object "
       "key - "
       "unexpected end of input; expected string literal"},
      {"[1] x", 5,
       "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error while parsing value - "
       "invalid literal; last read: '1] x'; expected end of input"},
  };
  for (const Case& c : cases) {
    try {
      Json::Parse(c.text);
      // Reached only if Parse accepts the text; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const Engine::JsonSyntaxError& e) {
      EXPECT_EQ(e.byte(), c.byte) << c.text;
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(JsonTest, ARepeatedMemberKeepsItsFirstPlaceAndItsLastValue) {
  const auto v = Json::Parse(R"({"a":1,"b":2,"a":[3]})");
  EXPECT_EQ(v.size(), 2u);
  EXPECT_EQ(Json::Dump(v), R"({"a":[3],"b":2})");
}

TEST(JsonTest, DeepNestingNeitherParsingNorFreeingRecurses) {
  // Deep enough that one stack frame per level would be likely to exhaust the stack. The inner
  // block makes the value die inside the test, so its destruction is exercised as well as its
  // parsing.
  const size_t depth = 200000;
  std::string text = std::string(depth, '[') + std::string(depth, ']');
  {
    Json::Value v = Json::Parse(text);
    EXPECT_TRUE(v.IsArray());
  }
  text = "";
  for (size_t i = 0; i < depth; ++i) text += "{\"a\":";
  text += "1" + std::string(depth, '}');
  EXPECT_TRUE(Json::TryParse(text).has_value());
}

TEST(JsonTest, ValuesAreBuiltEditedAndComparedAsPlainValues) {
  Json::Value v;
  // Push on a fresh member makes it an array, just as a name makes a fresh value an object.
  v["list"].Push(1);
  v["list"].Push("two");
  v["list"][0] = 3u;
  v["gone"] = true;
  EXPECT_TRUE(v.Erase("gone"));
  EXPECT_FALSE(v.Erase("gone"));
  EXPECT_EQ(Json::Dump(v), R"({"list":[3,"two"]})");

  Json::Value copy = v;
  copy["list"].Erase(1);
  EXPECT_EQ(v["list"].size(), 2u);  // copies are deep
  EXPECT_EQ(copy["list"], Json::Value::MakeArray({3}));

  // Numbers compare by value whatever their kind.
  EXPECT_EQ(Json::Parse("3"), Json::Value(3.0));
  EXPECT_EQ(Json::Parse("-3"), Json::Value(-3));
  // Both have the same 64 bits, so a comparison of raw bits would wrongly call them equal. The
  // line below shows that member order counts in equality.
  EXPECT_FALSE(Json::Parse("-1") == Json::Value(uint64_t{18446744073709551615u}));
  EXPECT_FALSE(Json::Parse(R"({"a":1,"b":2})") == Json::Parse(R"({"b":2,"a":1})"));

  // A value taken out of its own container.
  Json::Value nested = Json::Parse(R"({"a":{"b":[1]}})");
  // The source lives inside the target. The assignment has to take the child out before it frees
  // the old contents, or it would read freed memory.
  nested = std::move(nested["a"]);
  EXPECT_EQ(Json::Dump(nested), R"({"b":[1]})");

  EXPECT_THROW(v.GetString(), Engine::CodecError);
  EXPECT_THROW(v["list"].At(2), Engine::CodecError);
  EXPECT_THROW(v["list"]["name"], Engine::CodecError);
  EXPECT_THROW(Json::Value("text").Push(1), Engine::CodecError);
  // Number getters convert instead of throwing: a negative value wraps modulo 2 to the 64th, and a
  // fraction is cut towards zero.
  EXPECT_EQ(Json::Value(-2).GetUint64(), static_cast<uint64_t>(-2));
  EXPECT_EQ(Json::Value(2.75).GetInt64(), 2);
}

TEST(JsonTest, FindsMembersExactlyFirstThenIgnoringCase) {
  Json::Value v = Json::Parse(R"({"Store":"a","store":"b","TRANSACTIONID":"c"})");
  EXPECT_EQ(*Json::FindMember(v, "store"), "b");
  // No member is spelled STORE, so the search ignoring case takes the first match in member order,
  // "Store". A value that is not an object gives nullptr, not an error.
  EXPECT_EQ(*Json::FindMember(v, "STORE"), "a");
  EXPECT_EQ(*Json::FindMember(v, "transactionId"), "c");
  EXPECT_EQ(Json::FindMember(v, "payload"), nullptr);
  EXPECT_EQ(Json::FindMember(Json::Value::MakeArray({1}), "store"), nullptr);
}

TEST(JsonTest, DateTimesUseTheRoundTripForm) {
  const int64_t second = Json::TICKS_PER_SECOND;
  // 2021-03-04T05:06:07 UTC
  const int64_t base = Json::UNIX_EPOCH_TICKS + 1614834367LL * second;
  struct Case {
    int64_t ticks;
    const char* text;
  };
  // A second has 10,000,000 ticks, so the fraction has up to seven digits and loses its trailing
  // zeros: 1200 ticks are .0001200, written .00012. Tick 0 is the start of year 1. Each pair is
  // checked in both directions.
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
  // The offset is taken off to reach UTC: 07:06:07.5 at +02:00 is 05:06:07.5. A text without a
  // zone is read as UTC.
  EXPECT_EQ(Json::ParseUtcDateTime("2021-03-04T07:06:07.5+02:00"), base + 5000000);
  EXPECT_EQ(Json::ParseUtcDateTime("2021-03-04T05:06:07"), base);
  EXPECT_EQ(Json::ParseUtcDateTime("2021-03-04T05:06:07.12345678Z"),
            base + 1234567);  // digits past seven ignored
  // In order: empty, a day 2021 lacks, a space for the T, hour 24, a point without digits, text
  // after the end, and a year of two digits.
  for (const char* bad : {"", "2021-02-29T00:00:00Z", "2021-03-04 05:06:07Z", "2021-03-04T24:00:00Z",
                          "2021-03-04T05:06:07.Z", "2021-03-04T05:06:07Zjunk", "21-03-04T05:06:07Z"})
    EXPECT_EQ(Json::ParseUtcDateTime(bad), std::nullopt) << bad;
  EXPECT_THROW(Json::FormatUtcDateTime(-1), Engine::CodecError);
}

}  // namespace
