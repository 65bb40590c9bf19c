#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pitfray {

// The longest run --max-seconds and --screenshot-at accept, in game seconds (about 116 days).
inline constexpr double kMaxRunSeconds = 1e7;

struct Options {
  bool headless = false;
  bool autoplay = false;
  bool debug = false;  // the debug options panel in a release build too
  uint64_t seed = 1;
  std::optional<double> maxSeconds;  // game seconds, then quit
  std::optional<int> levels;         // level results continued, then quit
  std::string report;                // file, or "-" for standard output
  std::string contentDir;
  std::string saveDir;
  std::string screenshotPattern;
  std::vector<double> screenshotAt;
  // --record-audio FILE: the mix goes to this WAV file instead of the speakers.
  std::string recordAudio;
  // --window WxH: the window's size in screen coordinates (offscreen and headless too).
  std::optional<int> windowWidth, windowHeight;
  std::string scene = "Boot";  // the scene the run starts in
  // --frame-log FILE: one CSV line per frame with where its wall time went; the world is drawn
  // (offscreen in headless runs) so the times include rendering.
  std::string frameLog;
  std::string bot = "full";    // how the autoplay bot plays: "full" or "weak"
  // --level N: the main level to play, 1 for the first, in place of the saved one.
  std::optional<int> level;
};

// The scenes --scene may name.
inline const std::vector<std::string>& StartScenes() {
  static const std::vector<std::string> names{"Boot", "Tutorial", "Main", "Menu"};
  return names;
}

struct ParseResult {
  Options options;
  int exitCode = -1;   // >= 0: stop with this status (help, version, bad arguments)
  std::string output;  // what to print before stopping
  bool toStderr = false;
};

ParseResult ParseOptions(int argc, const char* const* argv);
// "1280x720" into its two numbers, each 64 to 8192; false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// The content folder: --content, else the source tree's, else the installed one beside the
// executable.
std::string ResolveContentDir(const std::string& requested, const std::string& executablePath);

}  // namespace Pitfray
