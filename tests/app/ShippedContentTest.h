// A test suite that plays the game on the shipped content, and presses on its screens as a
// player does.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestWorld.h"
#include "app/content/Content.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"
#include "platform/vars/Assets.h"

namespace Pitfray::Testing {

// The content of content/ loaded once per suite, a save folder of the suite's own, and quiet logs.
// Whatever the developer's environment holds, these games reach no analytics server.
class ShippedContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Engine::Debug::SetQuiet(true);
    const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
    saveDir =
        std::filesystem::temp_directory_path() / ("pitfray-" + suite + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    Engine::Application::SetPersistentDataPath(saveDir.string());
    unsetenv("PITFRAY_AMPLITUDE_KEY");
    unsetenv("PITFRAY_AMPLITUDE_SERVER");
    content = new Content(LoadContent(PITFRAY_SOURCE_DIR "/content"));
  }
  static void TearDownTestSuite() {
    Engine::Assets::Instance().Clear();
    delete content;
    content = nullptr;
    std::filesystem::remove_all(saveDir);
    Engine::Debug::SetQuiet(false);
  }

  static Engine::Variable<bool>& Bool(const char* name) {
    return Engine::Assets::Instance().Variable<bool>(name);
  }
  static Engine::Variable<int>& Int(const char* name) {
    return Engine::Assets::Instance().Variable<int>(name);
  }

  static inline std::filesystem::path saveDir;
  static inline Content* content = nullptr;
};

// The middle of a UI element on the screen.
inline Engine::Vector2 Middle(Engine::GameObject& go) {
  Engine::Vector3 corners[4];
  Engine::RectTransform::Of(go).GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Whether a press at the element's middle lands on it (or on one of its children), not on
// something drawn over it.
inline bool TopmostAtItsMiddle(TestWorld& tw, Engine::GameObject& go) {
  Engine::GameObject* hit = tw->GetModule<Engine::UIModule>().RaycastTopmost(Middle(go));
  return hit && hit->transform().IsChildOf(go.transform());
}

// A press and a release over the button's middle, which must be the topmost thing there.
inline void Click(TestWorld& tw, Engine::GameObject& button) {
  EXPECT_TRUE(TopmostAtItsMiddle(tw, button)) << "the press lands on " << button.Name();
  const Engine::Vector2 at = Middle(button);
  tw.PointerDown(at);
  tw.Step();
  tw.PointerUp();
  tw.Step();
}

}  // namespace Pitfray::Testing
