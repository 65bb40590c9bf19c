/*
 * Starts the game through the shell, lets the bot fight, and examines a picture taken at 20
 * seconds of a 21 second run. The pixels are judged by counts and not against a stored picture, so
 * small drawing differences do not fail the test. A failed start, a missing file or an undecodable
 * one ends it before a pixel is read.
 */
#include <gtest/gtest.h>

#include <stb_image.h>
#include "GameCommand.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Owns the buffer from stbi_load and frees it once, so an Image must not be copied.
struct Image {
  int width = 0, height = 0;
  unsigned char* pixels = nullptr;
  ~Image() { stbi_image_free(pixels); }
  // Four bytes a pixel, row by row from the top: in an image 100 wide, (2, 1) starts at byte (1 *
  // 100 + 2) * 4 = 408.
  const unsigned char* At(int x, int y) const { return pixels + (static_cast<size_t>(y) * width + x) * 4; }
};

TEST(Screenshot, TheArenaInAFightIsDrawnWithItsHud) {
  fs::path dir = fs::temp_directory_path() / ("pitfray-shot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Mesa's drivers keep allocations they never free; the game's own leaks are checked elsewhere.
  std::string command = std::string(Pitfray::Testing::kWithoutAnalyticsEnvironment) +
                        "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen '" + PITFRAY_EXE +
                        "' --headless --autoplay --scene Main --seed 1 --max-seconds 21 --save-dir '" +
                        (dir / "save").string() + "' --screenshot '" + (dir / "shot-{t}.png").string() +
                        "' --screenshot-at 20 >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  fs::path shot = dir / "shot-20.png";
  ASSERT_TRUE(fs::exists(shot));

  Image image;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which At relies on; channels receives the
  // file's own count.
  image.pixels = stbi_load(shot.string().c_str(), &image.width, &image.height, &channels, 4);
  ASSERT_NE(image.pixels, nullptr);
  EXPECT_GT(image.height, image.width) << "a portrait screen";

  // Not one flat colour: an arena, characters and effects make many colours.
  std::set<unsigned> colours;
  // Every third pixel both ways, about a ninth of them, is enough to count colours.
  for (int y = 0; y < image.height; y += 3)
    for (int x = 0; x < image.width; x += 3) {
      const unsigned char* p = image.At(x, y);
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 200u);

  // The HUD's white round counter stands in the top band of the screen.
  int white = 0;
  // The top eighth of the height and the middle half of the width; a pixel counts when its three
  // channels are above 220.
  for (int y = 0; y < image.height / 8; ++y)
    for (int x = image.width / 4; x < image.width * 3 / 4; ++x) {
      const unsigned char* p = image.At(x, y);
      white += p[0] > 220 && p[1] > 220 && p[2] > 220;
    }
  EXPECT_GT(white, 100) << "no HUD text at the top";
  fs::remove_all(dir);
}

}  // namespace
