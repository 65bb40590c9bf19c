/*
 * Checks how version texts are parsed and shown, how versions are compared, and how one is packed
 * into a single bundle number. Parsing is lenient: a part that cannot be read becomes 0 instead of
 * failing the whole text.
 */
#include "framework/core/AppVersion.h"

#include <gtest/gtest.h>

#include "platform/engine/Application.h"

using Korvelsoft::AppVersion;

namespace {

TEST(AppVersionTest, ParsesVersionTexts) {
  struct Case {
    const char* text;
    int major, minor, patch;
    const char* shown;
  };
  // A missing part, a non-number such as "1x" and a number too large for an int all give 0; blanks
  // and signs around digits are accepted, and a fourth part is dropped, so Build stays 0.
  const Case cases[] = {
      {"1.2", 1, 2, 0, "1.2.0"},       {"1.x.3", 1, 0, 3, "1.0.3"},     {"10.0.7", 10, 0, 7, "10.0.7"},
      {"1.2.3.4", 1, 2, 3, "1.2.3"},   {"", 0, 0, 0, "0.0.0"},          {"1x.2", 0, 2, 0, "0.2.0"},
      {" 4 . 5 .6", 4, 5, 6, "4.5.6"}, {"-1.+2.3", -1, 2, 3, "-1.2.3"}, {"99999999999.1", 0, 1, 0, "0.1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AppVersion v = AppVersion::FromVersionString(c.text);
    EXPECT_EQ(v.Major, c.major);
    EXPECT_EQ(v.Minor, c.minor);
    EXPECT_EQ(v.Patch, c.patch);
    EXPECT_EQ(v.Build, 0);
    EXPECT_EQ(v.VersionString(), c.shown);
    EXPECT_EQ(v.ToString(), c.shown);
  }
}

TEST(AppVersionTest, ComparesLexicographically) {
  const AppVersion v = AppVersion::FromVersionString("1.2.3");
  struct Case {
    int major, minor, patch;
    bool upgrade;
  };
  for (Case c : {Case{1, 2, 4, true}, Case{1, 2, 3, false}, Case{1, 1, 9, false}, Case{2, 0, 0, true},
                 Case{1, 3, 0, true}, Case{0, 9, 9, false}}) {
    SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.patch);
    EXPECT_EQ(v.CanUpgradeTo(c.major, c.minor, c.patch), c.upgrade);
    // The build number takes no part in the comparison: 1.2.3 with build 99 is no upgrade from
    // 1.2.3.
    EXPECT_EQ(v.CanUpgradeTo(AppVersion{c.major, c.minor, c.patch, 99}), c.upgrade);
  }
  EXPECT_TRUE(v.IsOlderOrSameMajor(1));
  EXPECT_TRUE(v.IsOlderOrSameMajor(2));
  EXPECT_FALSE(v.IsOlderOrSameMajor(0));
}

TEST(AppVersionTest, BundleCodeAndCurrentVersion) {
  AppVersion v = AppVersion::FromVersionString("1.2.3");
  v.Build = 4;
  // 1 * 10000 + 2 * 100 + 3 * 10 + 4 = 10234.
  EXPECT_EQ(v.BundleCode(), 10234);
  // Large parts wrap around as the platform's 32-bit arithmetic does; no overflow fault.
  EXPECT_EQ((AppVersion{300000, 0, 0, 0}.BundleCode()), -1294967296);
  // The sum is 2147483648, one past INT32_MAX, so it wraps to INT32_MIN; the next case is one
  // below INT32_MIN and wraps the other way.
  EXPECT_EQ((AppVersion{214748, 36, 4, 8}.BundleCode()), INT32_MIN);
  EXPECT_EQ((AppVersion{-214748, -36, -4, -9}.BundleCode()), INT32_MAX);

  // The version is shared by the whole process, so it is put back for later tests.
  const std::string saved = Engine::Application::version();
  Engine::Application::SetVersion("3.4.5");
  EXPECT_EQ(AppVersion::FromCurrentVersion().VersionString(), "3.4.5");
  Engine::Application::SetVersion(saved);
}

}  // namespace
