/*
 * Checks the one-line build description, first with records put in by the test and then with the
 * record the build itself produced. The fixture fixes platform and device model, because the line
 * depends on the device, and restores them afterwards.
 */
#include "framework/core/BuildInfoRuntime.h"

#include <gtest/gtest.h>

#include "platform/engine/Application.h"

using Korvelsoft::BuildInfoRuntime;

namespace {

class BuildInfoRuntimeTest : public testing::Test {
 protected:
  BuildInfoRuntimeTest() {
    _platform = Engine::Application::platform();
    _model = Engine::Application::deviceModel();
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Engine::Application::SetDeviceModel("Pixel 7");
  }
  ~BuildInfoRuntimeTest() override {
    // Drops the injected record. The last case of the first test injects null, and without the
    // reset Instance would go on returning it to the test that wants the real record.
    BuildInfoRuntime::ResetResource();
    Engine::Application::SetPlatform(_platform);
    Engine::Application::SetDeviceModel(_model);
  }
  static std::shared_ptr<BuildInfoRuntime> Info(std::string hash, bool set = true) {
    auto info = std::make_shared<BuildInfoRuntime>();
    info->gitCommitHash = std::move(hash);
    info->isDataSet = set;
    return info;
  }

 private:
  Engine::RuntimePlatform _platform;
  std::string _model;
};

TEST_F(BuildInfoRuntimeTest, DescribesTheBuildInOneLine) {
  struct Case {
    std::shared_ptr<BuildInfoRuntime> resource;
    const char* expected;
  };
  // The hash is cut to its first eight characters, so "0123456789abcdef" is shown as "01234567". A
  // record whose data is not set gives a fixed text even though it holds a hash, and no record at
  // all gives "N/A".
  const Case cases[] = {
      {Info("0123456789abcdef"), "A-Pixel 7-01234567"},
      {Info("abc123"), "A-Pixel 7-abc123"},  // shorter hashes are shown whole
      {Info("0123456789abcdef", false), "Build info not set."},
      {nullptr, "N/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    BuildInfoRuntime::SetResource(c.resource);
    EXPECT_EQ(BuildInfoRuntime::Instance(), c.resource.get());
    EXPECT_EQ(BuildInfoRuntime::BuildInfoString(), c.expected);
  }
}

TEST_F(BuildInfoRuntimeTest, TheBuildWritesTheRecord) {
  BuildInfoRuntime* info = BuildInfoRuntime::Instance();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->BuildDate().size(), 10u);  // yyyy-MM-dd
  EXPECT_FALSE(info->GitCommitHash().empty());
  EXPECT_FALSE(info->CurrentBranch().empty());
  // Built from a git checkout the hash is known; elsewhere it reads "unknown" and is not set.
  EXPECT_EQ(info->IsDataSet(), info->GitCommitHash() != "unknown");
  // The same pointer must come back, so callers share one record.
  EXPECT_EQ(BuildInfoRuntime::Instance(), info);  // loaded once
}

}  // namespace
