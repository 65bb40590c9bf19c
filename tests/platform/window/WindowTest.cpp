/*
 * Creates an offscreen window, clears it to a known colour, reads the pixels back and saves them
 * as a PNG.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>

#include "platform/window/Window.h"

namespace {

TEST(WindowTest, OffscreenContextRendersAndReadsBack) {
  // Must come before Create, as SDL reads the driver name when its video part starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto window = Engine::Window::Create({64, 96, "test", false}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(Engine::Screen::width(), window->drawableWidth());
  glViewport(0, 0, window->drawableWidth(), window->drawableHeight());
  glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(window->ReadPixels(rgba, w, h));
  ASSERT_EQ(rgba.size(), static_cast<size_t>(w * h * 4));
  EXPECT_EQ(rgba[0], 255);
  // Half of 255 is 127.5, so drivers may round it to 127 or 128.
  EXPECT_NEAR(rgba[1], 128, 1);
  EXPECT_EQ(rgba[2], 0);
  auto path = std::filesystem::temp_directory_path() / "pitfray-window-test.png";
  ASSERT_TRUE(Engine::SavePng(path.string(), rgba, w, h));
  EXPECT_GT(std::filesystem::file_size(path), 50u);
  std::filesystem::remove(path);
}

}  // namespace
