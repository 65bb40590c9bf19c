/*
 * Checks the exact messages designers get for faulty content: the file, the path to the value, and
 * the reason. Nodes are built from JSON in memory, except in the last test, which loads real
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/content/ContentReader.h"

using Pitfray::ContentDocument;
using Pitfray::ContentError;
using Pitfray::ContentNode;

namespace {

// Turns a thrown ContentError into its text. Other exceptions pass through and fail the test, and
// "(no error)" matches none of the expected messages.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ContentReaderTest, ErrorsNameFilePathAndReason) {
  auto json = nlohmann::json::parse(R"({"levels":[{"waves":[{"countdown":"soon"}]},{"waves":[]}]})");
  ContentNode root(json, "content/levels.json");
  auto levels = root["levels"].Items();
  EXPECT_EQ(Message([&] { levels[0]["waves"][0].Number("countdown"); }),
            "content/levels.json: levels[0].waves[0].countdown: expected a number, found string");
  // Passing false makes an empty array an error.
  EXPECT_EQ(Message([&] { levels[1]["waves"].Items(false); }),
            "content/levels.json: levels[1].waves: must not be empty");
  EXPECT_EQ(Message([&] { levels[1].Integer("index"); }), "content/levels.json: levels[1].index: missing");
  EXPECT_EQ(Message([&] { root.Fail("levels", "a level needs a name"); }),
            "content/levels.json: levels: a level needs a name");
}

TEST(ContentReaderTest, RangesAndFallbacks) {
  auto json = nlohmann::json::parse(R"({"count":0,"speed":2.5})");
  ContentNode root(json, "f.json");
  // Two extra arguments are a range, while the single one in the next check is the fallback for a
  // missing key.
  EXPECT_EQ(Message([&] { root.Integer("count", 1, 10); }), "f.json: count: must be between 1 and 10, is 0");
  EXPECT_EQ(root.Integer("missing", 4), 4);
  EXPECT_FLOAT_EQ(root.Number("speed", 0.0f, 3.0f), 2.5f);
  // 2.5 is refused rather than cut down to 2.
  EXPECT_EQ(Message([&] { root.Integer("speed"); }), "f.json: speed: expected an integer, found number");
}

TEST(ContentReaderTest, MissingFileAndSyntaxErrors) {
  auto dir = std::filesystem::temp_directory_path() / "pitfray-content-test";
  std::filesystem::create_directories(dir);
  // The first argument is the path to open, the second the name shown in messages, so the
  // temporary folder does not appear.
  EXPECT_EQ(Message([&] { ContentDocument::Load((dir / "none.json").string(), "content/none.json"); }),
            "content/none.json: cannot be read (missing file?)");
  // The comma before the bracket is not valid JSON.
  std::ofstream(dir / "bad.json") << "{\"a\": [1, 2,]}";
  std::string msg = Message([&] { ContentDocument::Load((dir / "bad.json").string(), "content/bad.json"); });
  // Only the beginning is compared; the rest of the text is left open.
  EXPECT_EQ(msg.rfind("content/bad.json: syntax error: ", 0), 0u) << msg;
  std::filesystem::remove_all(dir);
}

}  // namespace
