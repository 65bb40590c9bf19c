#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"

namespace {

Pitfray::ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "pitfray");
  return Pitfray::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(OptionsTest, ReadsEveryOption) {
  auto r = Parse({"--headless", "--autoplay", "--seed", "42", "--max-seconds", "12.5", "--levels", "3", "--report",
                  "-", "--content", "c", "--save-dir", "s", "--screenshot", "shot-{t}.png", "--screenshot-at", "8",
                  "--screenshot-at", "40", "--debug"});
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
}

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
  };
  for (auto& c : cases) {
    auto r = Parse(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.names;
    EXPECT_TRUE(r.toStderr);
    EXPECT_NE(r.output.find(c.names), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line: " << r.output;
  }
}

TEST(OptionsTest, HelpAndVersionStopWithStatusZero) {
  auto help = Parse({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_FALSE(Parse({}).options.debug);
  for (const char* opt :
       {"--headless", "--debug", "--seed", "--max-seconds", "--report", "--content", "--save-dir", "--version"})
    EXPECT_NE(help.output.find(opt), std::string::npos) << opt;
  EXPECT_EQ(Parse({"--version"}).exitCode, 0);
}

}  // namespace
