/*
 * Checks the line an object logs to tell which scene and build it belongs to. The fixture installs
 * known build information and quiets the log, and a capture collects what is written while objects
 * wake. One test skips the component's life cycle and asks for the message text directly, with the
 * information unset and then absent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "framework/core/BuildInfoRuntime.h"
#include "game/debug/DebugBuildPresence.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Pitfray::Testing {
namespace {

using Korvelsoft::BuildInfoRuntime;

class DebugBuildPresenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto info = std::make_shared<BuildInfoRuntime>();
    info->buildDate = "2024-05-01";
    // Sixteen characters, of which the message shows the first eight: 01234567.
    info->gitCommitHash = "0123456789abcdef";
    info->currentBranch = "release-3";
    info->isDataSet = true;
    BuildInfoRuntime::SetResource(info);
    Engine::Debug::SetQuiet(true);
  }
  void TearDown() override {
    Engine::Debug::SetQuiet(false);
    // The resource is static, so the made-up build would otherwise stay in place for later tests.
    BuildInfoRuntime::ResetResource();
  }
  // Device model, version and build type come from the running program, so the comparison holds on
  // any machine and in debug and release builds alike.
  static std::string Expected(const char* object, const char* scene) {
    return std::string("BuildPresence: \"") + object + "\" is in scene \"" + scene + "\" of build L-" +
           Engine::Application::deviceModel() + "-01234567 (version " + Engine::Application::version() +
           ", branch release-3, built 2024-05-01, " +
           (Engine::Application::isDebugBuild() ? "debug)" : "release)");
  }
  TestWorld tw;
};

TEST_F(DebugBuildPresenceTest, AnObjectOfASceneSaysSoOnceWhenCreated) {
  tw->RegisterScene(
      "Main", [](Engine::Scene& scene) { scene.CreateObject("Spawner").AddComponent<DebugBuildPresence>(); });
  Engine::Debug::Capture capture;
  tw->LoadScene("Main");
  tw.Step(3);
  ASSERT_EQ(capture.written().size(), 1u);
  EXPECT_EQ(capture.written()[0], Expected("Spawner", "Main"));
  // Information, not a warning: the facade would drop it, the engine logger writes it.
  EXPECT_TRUE(capture.traced().empty());
}

TEST_F(DebugBuildPresenceTest, AnInactiveObjectSaysSoWhenItFirstWakesAndOnlyThen) {
  Engine::GameObject& go = tw.Create("Tutorial arrow");
  // Switched off before the component is added, so that adding it cannot wake it.
  go.SetActive(false);
  Engine::Debug::Capture capture;
  go.AddComponent<DebugBuildPresence>();
  tw.Step();
  EXPECT_TRUE(capture.written().empty());
  go.SetActive(true);
  go.SetActive(false);
  go.SetActive(true);
  ASSERT_EQ(capture.written().size(), 1u);
  EXPECT_EQ(capture.written()[0], Expected("Tutorial arrow", "Untitled"));
}

TEST_F(DebugBuildPresenceTest, ABuildWithoutItsInformationSaysThat) {
  // The data flag is left unset, so a fixed phrase stands in for the build name and the branch and
  // date are dropped.
  auto info = std::make_shared<BuildInfoRuntime>();
  BuildInfoRuntime::SetResource(info);
  EXPECT_EQ(DebugBuildPresence::Message("Coin", "Main"),
            std::string("\"Coin\" is in scene \"Main\" of build Build info not set. (version ") +
                Engine::Application::version() +
                (Engine::Application::isDebugBuild() ? ", debug)" : ", release)"));
  // With no resource at all the name becomes N/A, a different case from a resource that was never
  // filled in.
  BuildInfoRuntime::SetResource(nullptr);
  EXPECT_NE(DebugBuildPresence::Message("Coin", "Main").find("of build N/A (version"), std::string::npos);
}

}  // namespace
}  // namespace Pitfray::Testing
