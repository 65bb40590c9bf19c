/*
 * Checks the command line parser alone, then whole game starts made in this process. A parse
 * result carries exit code -1 to go on, 0 for help and version, and 2 for bad input, with the text
 * to print. RunGameTest passes parsed options on to RunGame and checks the returned status and the
 * captured standard error, where a refused start must leave exactly one line.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/GameRunner.h"
#include "app/Options.h"
#include "platform/engine/Debug.h"

namespace {

// Puts a program name in front, as argv[0] would be, so the tests list only the options. The
// vector is a copy, so the caller's list stays as it was; the strings are not copied and must
// outlive the call.
Pitfray::ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "pitfray");
  return Pitfray::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(OptionsTest, ReadsEveryOption) {
  // --screenshot-at is given twice on purpose: its times add up in order to {8, 40} instead of the
  // last one winning.
  auto r = Parse({"--headless",      "--autoplay", "--seed",          "42",
                  "--max-seconds",   "12.5",       "--levels",        "3",
                  "--report",        "-",          "--content",       "c",
                  "--save-dir",      "s",          "--screenshot",    "shot-{t}.png",
                  "--screenshot-at", "8",          "--screenshot-at", "40",
                  "--debug",         "--window",   "1280x720",        "--scene",
                  "Tutorial",        "--record-audio", "mix.wav",       "--frame-log",
                  "frames.csv",      "--bot",      "weak",            "--level",
                  "7"});
  // A fatal check, because the optional values below are dereferenced and would be empty after a
  // failed parse.
  ASSERT_EQ(r.exitCode, -1) << r.output;
  auto& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.debug);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_DOUBLE_EQ(*o.maxSeconds, 12.5);
  EXPECT_EQ(*o.levels, 3);
  EXPECT_EQ(o.report, "-");
  EXPECT_EQ(o.contentDir, "c");
  EXPECT_EQ(o.saveDir, "s");
  EXPECT_EQ(o.screenshotPattern, "shot-{t}.png");
  EXPECT_EQ(o.screenshotAt, (std::vector<double>{8, 40}));
  EXPECT_EQ(o.windowWidth, 1280);
  EXPECT_EQ(o.windowHeight, 720);
  EXPECT_EQ(o.recordAudio, "mix.wav");
  EXPECT_FALSE(Parse({}).options.windowWidth) << "the default window unless asked";
  EXPECT_EQ(o.scene, "Tutorial");
  EXPECT_EQ(o.frameLog, "frames.csv");
  EXPECT_EQ(Parse({}).options.scene, "Boot");
  EXPECT_EQ(o.bot, "weak");
  EXPECT_EQ(Parse({}).options.bot, "full");
  EXPECT_EQ(o.level, 7);
  EXPECT_FALSE(Parse({}).options.level) << "the saved level unless asked";
  for (const char* scene : {"Boot", "Tutorial", "Main", "Menu"})
    EXPECT_EQ(Parse({"--scene", scene}).options.scene, scene);
}

// Pairs bad arguments with the option name the message must contain. Some sit just past a limit:
// 18446744073709551616 is 2^64, one more than a 64-bit seed holds, and 10000000.5 is half a second
// over the longest run. A screenshot time without a --screenshot pattern is refused too.
TEST(OptionsTest, BadInputIsOneLineNamingTheOptionAndStatusTwo) {
  struct Case {
    std::vector<const char*> args;
    const char* names;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--seed", "x"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--max-seconds", "0"}, "--max-seconds"},
      {{"--levels", "two"}, "--levels"},
      {{"--screenshot-at", "3"}, "--screenshot"},
      // Values that would quietly become others, or end the run at once.
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--seed", "99999999999999999999999"}, "--seed"},
      {{"--max-seconds", "nan"}, "--max-seconds"},
      {{"--max-seconds", "inf"}, "--max-seconds"},
      {{"--max-seconds", "1e16"}, "--max-seconds"},
      {{"--max-seconds", "10000000.5"}, "--max-seconds"},
      {{"--screenshot", "s.png", "--screenshot-at", "nan"}, "--screenshot-at"},
      // A value holding a line break is still one line.
      {{"--levels", "a\nb"}, "--levels"},
      {{"--window", "1280"}, "--window"},
      {{"--window", "1280x"}, "--window"},
      {{"--window", "x720"}, "--window"},
      {{"--window", "12x720"}, "--window"},
      {{"--window", "1280x-720"}, "--window"},
      {{"--window", "99999x720"}, "--window"},
      // The scenes a run may start in, by their names exactly.
      {{"--scene", "Level"}, "--scene"},
      {{"--scene", "main"}, "--scene"},
      {{"--scene", "Empty"}, "--scene"},
      {{"--bot", "strong"}, "--bot"},
      {{"--bot", "Weak"}, "--bot"},
      // Levels count from 1.
      {{"--level", "0"}, "--level"},
      {{"--level", "-3"}, "--level"},
      {{"--level", "2.5"}, "--level"},
  };
  for (auto& c : cases) {
    auto r = Parse(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.names;
    EXPECT_TRUE(r.toStderr);
    EXPECT_NE(r.output.find(c.names), std::string::npos) << r.output;
    // The first line break must be the last character, so the message has one line and ends it.
    // Empty output would also pass here, as both sides become npos, but the name check before it
    // has already failed then.
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line: " << r.output;
  }
}

// The accepted side of the limits above: 2^64 - 1 as a seed, exactly ten million seconds, and a
// picture at time 0. The pattern is there because a time alone is refused.
TEST(OptionsTest, TheRangesEndsAreTaken) {
  auto r = Parse({"--seed", "18446744073709551615", "--max-seconds", "10000000", "--screenshot", "s.png",
                  "--screenshot-at", "0"});
  ASSERT_EQ(r.exitCode, -1) << r.output;
  EXPECT_EQ(r.options.seed, UINT64_MAX);
  EXPECT_EQ(*r.options.maxSeconds, 1e7);
}

// The game itself, in this process: the failures that used to abort it or end it with status 0.
class RunGameTest : public testing::Test {
 protected:
  RunGameTest() {
    // A writable array, since mkdtemp replaces the X's in place and returns the same pointer.
    char pattern[] = "/tmp/pitfray-run-XXXXXX";
    dir = mkdtemp(pattern);
    // The quiet switch is shared by the process, so the destructor turns it off again for the
    // tests that follow.
    Engine::Debug::SetQuiet(true);
  }
  ~RunGameTest() override {
    Engine::Debug::SetQuiet(false);
    std::filesystem::remove_all(dir);
  }
  // Capturing starts after parsing, so err holds only what RunGame wrote, and each call replaces
  // the text of the one before. The parse check is not fatal: after a failed parse the game is
  // still started and the test goes on, already marked as failed.
  int Run(std::vector<const char*> args) {
    auto parsed = Parse(args);
    EXPECT_EQ(parsed.exitCode, -1) << parsed.output;
    testing::internal::CaptureStderr();
    int status = Pitfray::RunGame(parsed.options, "pitfray");
    err = testing::internal::GetCapturedStderr();
    return status;
  }
  std::string dir, err;
};

TEST_F(RunGameTest, UnusableFoldersAndReportsAreOneLineErrors) {
  // 300 characters in one path component is more than the 255 bytes common Linux file systems
  // allow, so the system itself refuses the name.
  const std::string longName = "/tmp/" + std::string(300, 'x');
  const std::string save = dir + "/save";
  EXPECT_EQ(Run({"--headless", "--content", longName.c_str(), "--save-dir", save.c_str()}), 2);
  EXPECT_NE(err.find("File name too long"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  // The folder name holds a real line break. The message must show it as a backslash and an n, or
  // the error would spread over two lines.
  const std::string broken = dir + "/a\nb";
  EXPECT_EQ(Run({"--headless", "--content", broken.c_str(), "--save-dir", save.c_str()}), 2);
  EXPECT_NE(err.find("a\\nb"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  // The overlong name is the parent here, so the save folder cannot be created beneath it.
  const std::string badSave = longName + "/save";
  EXPECT_EQ(Run({"--headless", "--save-dir", badSave.c_str(), "--max-seconds", "0.1"}), 2);
  EXPECT_NE(err.find("--save-dir"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  // Writes to /dev/full fail for lack of space although it can be opened. The status is 1 and not
  // 2: the options were good, and the failure came with writing the report.
  EXPECT_EQ(Run({"--headless", "--save-dir", save.c_str(), "--max-seconds", "0.1", "--report", "/dev/full"}),
            1);
  EXPECT_NE(err.find("the report could not be written to /dev/full"), std::string::npos) << err;
}

// The sounds are designer data like the rest, and a recording or frame log that cannot be written
// is a bad option: each stops the start with one line and status 2.
TEST_F(RunGameTest, BrokenSoundsAndAnUnwritableRecordingStopTheStart) {
  const std::string save = dir + "/save";
  EXPECT_EQ(Run({"--headless", "--save-dir", save.c_str(), "--max-seconds", "0.1", "--record-audio",
                 "/nonexistent-folder/level.wav"}),
            2);
  // rfind with position 0 can match only at the start, so comparing with 0 means "begins with".
  EXPECT_EQ(err.rfind("pitfray: --record-audio: /nonexistent-folder/level.wav", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(Run({"--headless", "--save-dir", save.c_str(), "--max-seconds", "0.1", "--frame-log",
                 "/nonexistent-folder/frames.csv"}),
            2);
  EXPECT_EQ(err.rfind("pitfray: --frame-log: /nonexistent-folder/frames.csv: ", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  // The content is broken in a copy inside the test's own folder, so the source tree stays
  // untouched.
  const std::string content = dir + "/content";
  std::filesystem::copy(PITFRAY_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
  std::string sounds;
  {
    std::ifstream in(content + "/sounds.json");
    sounds.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The raw string runs over a line break and has to match the shipped file to the last space. The
  // assertion below stops the test when sounds.json has been edited there, rather than letting it
  // run on unbroken content.
  const std::string from = R"("throw": {"peakDb": -9, "pitchVariation": 0.06, "layers": [
      {"waveform": "noise")";
  const size_t at = sounds.find(from);
  ASSERT_NE(at, std::string::npos);
  sounds.replace(at, from.size(), R"("throw": {"peakDb": -9, "pitchVariation": 0.06, "layers": [
      {"waveform": "sinus")");
  // The unnamed stream is closed at the end of this statement, so the whole file is on disk before
  // the game reads it.
  std::ofstream(content + "/sounds.json") << sounds;
  EXPECT_EQ(Run({"--headless", "--content", content.c_str(), "--save-dir", save.c_str(), "--max-seconds", "0.1"}),
            2);
  // The message names the file as content/sounds.json, not by its temporary path, and leads to the
  // exact value: the first layer of "throw".
  EXPECT_EQ(err.rfind("pitfray: content/sounds.json: sounds.throw.layers[0].waveform: ", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Both stop with status 0, which is neither the -1 of a run that goes on nor the 2 of bad input.
// The help text must mention the options listed here.
TEST(OptionsTest, HelpAndVersionStopWithStatusZero) {
  auto help = Parse({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_FALSE(Parse({}).options.debug);
  for (const char* opt : {"--headless", "--debug", "--seed", "--max-seconds", "--report", "--content",
                          "--save-dir", "--version", "--window", "--scene", "--record-audio", "--frame-log",
                          "--bot", "--level"})
    EXPECT_NE(help.output.find(opt), std::string::npos) << opt;
  EXPECT_EQ(Parse({"--version"}).exitCode, 0);
}

}  // namespace
