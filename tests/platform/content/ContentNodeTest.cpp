/*
 * Checks how content files are read through ContentNode and how their errors are worded. A
 * ContentDocument is parsed from text or loaded from disk and hands out a root node; nodes reached
 * from it by name or index carry their path, so a failed read can name the file, the place and the
 * reason. The accessors check kind and range and throw ContentError, which the tests turn into a
 * string and compare whole. The wording is thus part of what is fixed here, and changing a message
 * means changing these expectations.
 */
#include "platform/content/ContentNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/content/ContentDocument.h"

using Engine::ContentDocument;
using Engine::ContentError;
using Engine::ContentNode;

namespace {

// Returns the text of the ContentError that f throws, or "(no error)" if it returns normally. Any
// other exception passes through and fails the calling test.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ContentNodeTest, ErrorsNameFilePathAndReason) {
  const auto doc = ContentDocument::Parse(R"({"levels":[{"waves":[{"countdown":"soon"}]},{"waves":[]}]})",
                                          "content/levels.json");
  const ContentNode root = doc.root();
  // The items keep the path they were reached by, so an error deep below levels[0] still names the
  // full way from the root.
  auto levels = root["levels"].Items();
  EXPECT_EQ(Message([&] { levels[0]["waves"][0].Number("countdown"); }),
            "content/levels.json: levels[0].waves[0].countdown: expected a number, found string");
  // The argument false forbids an empty array; the second level's waves are empty and trip it.
  EXPECT_EQ(Message([&] { levels[1]["waves"].Items(false); }),
            "content/levels.json: levels[1].waves: must not be empty");
  EXPECT_EQ(Message([&] { levels[1].Integer("index"); }), "content/levels.json: levels[1].index: missing");
  EXPECT_EQ(Message([&] { root.Fail("levels", "a level needs a name"); }),
            "content/levels.json: levels: a level needs a name");
  EXPECT_EQ(Message([&] { root["levels"]["name"]; }), "content/levels.json: levels: expected an object");
  EXPECT_EQ(Message([&] { root["levels"][2]; }), "content/levels.json: levels: has no item 2");
  // The root has no path, so the message goes straight from the file name to the reason.
  EXPECT_EQ(Message([&] { root.Items(); }), "content/levels.json: expected an array");
  // Parts that are empty are left out of the message.
  EXPECT_STREQ(ContentError("", "a.b", "bad").what(), "a.b: bad");
  EXPECT_STREQ(ContentError("f.json", "", "bad").what(), "f.json: bad");
}

TEST(ContentNodeTest, RangesAndFallbacks) {
  const auto doc = ContentDocument::Parse(R"({"count":0,"speed":2.5,"on":true,"name":"x"})", "f.json");
  const ContentNode root = doc.root();
  EXPECT_EQ(Message([&] { root.Integer("count", 1, 10); }), "f.json: count: must be between 1 and 10, is 0");
  EXPECT_EQ(Message([&] { root.Number("speed", 0.0f, 2.25f); }),
            "f.json: speed: must be between 0 and 2.25, is 2.5");
  // With one number after the name it is a fallback for a missing field; with two, as above, they
  // are the allowed range.
  EXPECT_EQ(root.Integer("missing", 4), 4);
  EXPECT_FLOAT_EQ(root.Number("speed", 0.0f, 3.0f), 2.5f);
  EXPECT_FLOAT_EQ(root.Number("count"), 0.0f);  // an integer is a number
  // A fraction is refused and not cut to 2, while an integer passes as a Number on the line
  // before.
  EXPECT_EQ(Message([&] { root.Integer("speed"); }), "f.json: speed: expected an integer, found number");
  EXPECT_EQ(Message([&] { root.Number("on"); }), "f.json: on: expected a number, found boolean");
  EXPECT_EQ(Message([&] { root.Bool("name"); }), "f.json: name: expected a boolean, found string");
  EXPECT_EQ(Message([&] { root.String("count"); }), "f.json: count: expected a string, found number");
  EXPECT_TRUE(root.Bool("on"));
  EXPECT_FALSE(root.Bool("off", false));
  EXPECT_EQ(root.String("title", "none"), "none");
  EXPECT_EQ(root.Get<std::string>("name"), "x");
  // The fallback depends on the field being absent, not on its value: a present 0 wins over 7.
  EXPECT_EQ(root.Get<int>("count", 7), 0);
}

TEST(ContentNodeTest, MembersKeepTheFileOrderAndUnknownFieldsAreNamed) {
  const auto doc =
      ContentDocument::Parse(R"({"secure":{"zeta":1,"alpha":{"x":[]}},"list":[1]})", "core.json");
  const ContentNode root = doc.root();
  std::vector<std::string> names, paths;
  for (const auto& [name, node] : root["secure"].Members()) {
    names.push_back(name);
    paths.push_back(node.path());
  }
  // File order, not alphabetical order, which would put alpha first.
  EXPECT_EQ(names, (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(paths, (std::vector<std::string>{"secure.zeta", "secure.alpha"}));
  EXPECT_EQ(root["secure"]["alpha"]["x"].path(), "secure.alpha.x");

  EXPECT_EQ(Message([&] { root.AllowOnly({"secure", "list"}); }), "(no error)");
  EXPECT_EQ(Message([&] { root["secure"].AllowOnly({"alpha"}); }), "core.json: secure.zeta: unknown field");
  // The kind is checked even when no names are allowed, so an array is refused before any field is
  // looked at.
  EXPECT_EQ(Message([&] { root["list"].AllowOnly({}); }), "core.json: list: expected an object, found array");
  EXPECT_EQ(Message([&] { root["list"].Members(); }), "core.json: list: expected an object");
}

TEST(ContentNodeTest, NumbersNarrowFromTheKindTheTextGaveThem) {
  const auto doc = ContentDocument::Parse(R"([-3, 18446744073709551615, 1e300, 0.1, 4294967297, 1000000])", "n.json");
  const ContentNode list = doc.root();
  EXPECT_FLOAT_EQ(list[0].AsNumber(), -3.0f);
  EXPECT_EQ(list[0].AsInteger64(), -3);
  // This value lies above the int64 range but was written without fraction or exponent, so it
  // still counts as an integer.
  EXPECT_TRUE(list[1].IsInteger());
  EXPECT_FALSE(list[3].IsInteger());
  // Exact equality on purpose: the double 0.1 has to narrow to the same float as the literal.
  EXPECT_EQ(list[3].AsNumber(), 0.1f);
  // 4294967297 is 2 to the 32nd plus 1, so it would come out as 1 if it passed through 32 bits.
  EXPECT_EQ(list[4].AsInteger64(), 4294967297);
  // One million is the largest number accepted; the limit itself is allowed, and 1000001 is
  // refused in the next test.
  EXPECT_EQ(list[5].AsNumber(), 1e6f);
}

// Every number a loader takes must be usable: one that overflows a float, the physics or the
// clock later is refused where it is read, naming file, path and reason.
TEST(ContentNodeTest, NumbersNoGameCanUseAreRefused) {
  // In the raw string the \n is a JSON escape, so the last field's name holds a real line break
  // after parsing.
  const auto doc = ContentDocument::Parse(
      R"({"huge": 3.5e38, "far": 1e308, "big": 1000001, "wide": 18446744073709551615, "int": 4294967297,
          "away": 1000.5, "near": -1000, "long": 3600.5, "hour": 3600, "none": 0, "back": -1, "line\nbreak": 1e9})",
      "n.json");
  const ContentNode root = doc.root();
  struct Case {
    std::function<void()> read;
    const char* error;
  };
  // Values in messages are shortened to six significant digits, so the largest uint64 shows as
  // 1.84467e+19. AsDouble has the same limit as AsNumber, although a double could hold 1e308. The
  // true passed to Seconds demands a duration above zero; without it 0 is allowed. The line break
  // in the name is printed as an escape, which keeps the message on one line.
  const Case cases[] = {
      {[&] { root["huge"].AsNumber(); }, "n.json: huge: must be between -1000000 and 1000000, is 3.5e+38"},
      {[&] { root["far"].AsDouble(); }, "n.json: far: must be between -1000000 and 1000000, is 1e+308"},
      {[&] { root.Number("big"); }, "n.json: big: must be between -1000000 and 1000000, is 1000001"},
      {[&] { root["wide"].AsNumber(); }, "n.json: wide: must be between -1000000 and 1000000, is 1.84467e+19"},
      {[&] { root.Integer("int"); }, "n.json: int: must be between -2147483648 and 2147483647"},
      {[&] { root["away"].AsWorldCoordinate(); },
       "n.json: away: a world coordinate must be between -1000 and 1000, is 1000.5"},
      {[&] { root.Seconds("long"); }, "n.json: long: a duration must be at most 3600 seconds, is 3600.5"},
      {[&] { root.Seconds("none", true); }, "n.json: none: must be greater than 0"},
      {[&] { root.Seconds("back"); }, "n.json: back: must not be negative"},
      {[&] { root["line\nbreak"].AsNumber(); }, "n.json: line\\nbreak: must be between -1000000 and 1000000, is 1e+09"},
  };
  for (const Case& c : cases) EXPECT_EQ(Message(c.read), c.error);
  // Both limits are inclusive: -1000 and 3600 pass unchanged.
  EXPECT_EQ(root["near"].AsWorldCoordinate(), -1000.0f);
  EXPECT_EQ(root.Seconds("hour"), 3600.0f);
  EXPECT_EQ(root.Seconds("none"), 0.0f);
  EXPECT_EQ(root.Seconds("absent", 2.0f), 2.0f);
}

TEST(ContentNodeTest, MissingFileAndSyntaxErrors) {
  auto dir = std::filesystem::temp_directory_path() / "pitfray-content-test";
  std::filesystem::create_directories(dir);
  // Load takes the path on disk and, separately, the name for messages. Only the second appears in
  // the error, so the expected text does not depend on the temporary directory.
  EXPECT_EQ(Message([&] { ContentDocument::Load((dir / "none.json").string(), "content/none.json"); }),
            "content/none.json: cannot be read (missing file?)");
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // opens it. Column 13 is the closing bracket after the trailing comma, where a value was
  // expected.
  std::ofstream(dir / "bad.json") << "{\"a\": [1, 2,]}";
  std::string msg = Message([&] { ContentDocument::Load((dir / "bad.json").string(), "content/bad.json"); });
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // and leaves the parser's own wording after it open.
  EXPECT_EQ(msg.rfind("content/bad.json: syntax error: parse error at line 1, column 13: ", 0), 0u) << msg;
  std::ofstream(dir / "good.json") << "{\"a\": [1, 2]}";
  EXPECT_EQ(ContentDocument::Load((dir / "good.json").string(), "content/good.json").root()["a"].size(), 2u);
  std::filesystem::remove_all(dir);
}

}  // namespace
