/*
 * Turns the command line into an Options value and picks the content folder. CLI11 checks single
 * values as it parses; a rule that spans two options is tested once the parse is over. Nothing is
 * printed here: ParseOptions hands text, stream and exit status back in ParseResult, whose
 * exitCode stays negative when the game should run. ResolveContentDir stands apart because its
 * answer depends on the disk and the executable's place.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/engine/Application.h"
#include "platform/text/OneLine.h"

#ifndef PITFRAY_SOURCE_CONTENT
#define PITFRAY_SOURCE_CONTENT ""
#endif

namespace Pitfray {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  // One to four characters on each side of the x, so the stoi below cannot overflow: "12800x720"
  // has its x at index 5 and is refused.
  if (x == std::string::npos || x == 0 || x + 1 == text.size() || x > 4 || text.size() - x - 1 > 4)
    return false;
  auto number = [](const std::string& s, int& out) {
    // stoi alone would take "72x" as 72, or accept a sign; only plain digits pass, so a second x
    // fails here.
    if (s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return out >= 64 && out <= 8192;
  };
  // The outputs may be written even on failure: "63x720" stores 63 in width, returns false and
  // leaves height alone.
  return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  CLI::App app{"Pitfray: an action-defence game of thrown weapons and traps.", "pitfray"};
  app.set_version_flag("--version", Engine::Application::version());
  app.add_flag("--headless", o.headless, "Run without a window at a fixed frame length");
  app.add_flag("--autoplay", o.autoplay, "Let the built-in bot play through the input path");
  app.add_flag("--debug", o.debug,
               "Offer the debug options (F1) in a release build too; debug builds always do");
  // A seed is taken whole or not at all: one beyond 64 bits must not quietly become another.
  const CLI::Validator seed(
      [](std::string& v) {
        uint64_t value = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        // Digits are tested apart from the conversion, so 18446744073709551616 gets the message
        // about 64 bits and "12abc" the general one.
        bool ok = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
        if (ok && ec == std::errc::result_out_of_range) return "the seed " + v + " does not fit in 64 bits";
        return ok && ec == std::errc() && end == v.data() + v.size()
                   ? std::string()
                   : "expected a whole number of 0 or more, got " + v;
      },
      "UINT");
  // Game seconds: finite, and no longer than any run could be (NaN or 1e16 would end it at once).
  auto seconds = [](double low, bool lowIncluded) {
    return CLI::Validator(
        [low, lowIncluded](std::string& v) {
          double value = 0;
          auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
          // from_chars also reads "inf" and "nan", hence isfinite; the end test refuses trailing
          // text such as "10s". With low 0, --max-seconds refuses 0 while --screenshot-at takes
          // it.
          bool ok = ec == std::errc() && end == v.data() + v.size() && std::isfinite(value) &&
                    (lowIncluded ? value >= low : value > low) && value <= kMaxRunSeconds;
          return ok ? std::string()
                    : "expected a number of seconds in " + std::string(lowIncluded ? "[" : "(") +
                          "0, 10000000], got " + v;
        },
        "SECONDS");
  };
  app.add_option("--seed", o.seed, "Seed of the game's random generator")->check(seed);
  app.add_option("--max-seconds", o.maxSeconds, "Quit after this many game seconds")
      ->check(seconds(0.0, false));
  app.add_option("--levels", o.levels, "Quit after this many level results were continued")
      ->check(CLI::PositiveNumber);
  app.add_option("--report", o.report, "Write a JSON summary at exit to FILE, or - for standard output")
      ->type_name("FILE|-");
  app.add_option("--content", o.contentDir, "Folder of the designer data")->type_name("DIR");
  app.add_option("--save-dir", o.saveDir, "Folder of the save game and preferences")->type_name("DIR");
  app.add_option("--screenshot", o.screenshotPattern, "PNG file pattern; {t} becomes the game second")
      ->type_name("PATTERN");
  // Repeated uses add up in the order given; RunGame sorts its own copy.
  app.add_option("--screenshot-at", o.screenshotAt, "Game second of a screenshot (repeatable)")
      ->check(seconds(0.0, true))
      ->take_all();
  app.add_option("--record-audio", o.recordAudio,
                 "Write the game's sound to a WAV file (16-bit stereo, 48 kHz) instead of playing it; "
                 "it lasts as long as the game")
      ->type_name("FILE");
  app.add_option("--frame-log", o.frameLog,
                 "Write each frame's wall time and its parts as CSV to FILE (draws the world, offscreen "
                 "in headless runs)")
      ->type_name("FILE");
  // CLI11 keeps a reference to this string and fills it during parse, so it must live as long as
  // the parse does.
  std::string windowSize;
  const CLI::Validator size(
      [](std::string& v) {
        int w = 0, h = 0;
        return ParseWindowSize(v, w, h) ? std::string() : "expected WIDTHxHEIGHT, each 64 to 8192, got " + v;
      },
      "WxH");
  app.add_option("--window", windowSize, "Size of the window, e.g. 1280x720 (offscreen too)")
      ->type_name("WxH")
      ->check(size);
  const CLI::Validator startScene(
      [](std::string& v) {
        for (const std::string& name : StartScenes())
          if (v == name) return std::string();
        // The names are spelled out here and in the help text below, so a change to StartScenes
        // needs both edited.
        return "no scene is named '" + v + "' (Boot, Tutorial, Main or Menu)";
      },
      "NAME");
  app.add_option("--scene", o.scene,
                 "Start in this scene: Boot (the default) plays the loading screen; Tutorial, Main or Menu "
                 "starts the "
                 "game at once and goes there")
      ->check(startScene);
  app.add_option("--bot", o.bot,
                 "How --autoplay plays: full (the default) or weak (no dodging, two traps, no upgrades)")
      ->check(CLI::IsMember({"full", "weak"}));
  // Counted from 1 here; RunGame subtracts 1 to get the index, so --level 1 starts index 0.
  app.add_option("--level", o.level,
                 "Play main level N (1 is the first) in place of the saved one; beyond the last, the last")
      ->check(CLI::Range(1, 1000000));
  // Help and version arrive as exceptions too. Both derive from ParseError, so their handlers must
  // stand before it or --help would end with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    r.output = app.help();
    r.exitCode = 0;
    return r;
  } catch (const CLI::CallForVersion&) {
    r.output = Engine::Application::version() + "\n";
    r.exitCode = 0;
    return r;
  } catch (const CLI::ParseError& e) {
    r.output = "pitfray: " + Engine::OneLine(e.what()) + " (see --help)\n";
    r.toStderr = true;
    r.exitCode = 2;
    return r;
  }
  if (!windowSize.empty()) {
    int w = 0, h = 0;
    // The validator has already accepted this text, so the result needs no test. Without --window
    // both sizes stay unset and RunGame keeps the window's defaults.
    ParseWindowSize(windowSize, w, h);
    o.windowWidth = w;
    o.windowHeight = h;
  }
  // A pattern without a time is accepted and simply yields no screenshot.
  if (!o.screenshotAt.empty() && o.screenshotPattern.empty()) {
    r.output = "pitfray: --screenshot-at needs --screenshot PATTERN\n";
    r.toStderr = true;
    r.exitCode = 2;
  }
  return r;
}

std::string ResolveContentDir(const std::string& requested, const std::string& executablePath) {
  namespace fs = std::filesystem;
  // A requested folder is returned unchecked, so a mistyped --content is not quietly replaced by
  // another folder.
  if (!requested.empty()) return requested;
  std::error_code ec;
  std::string source = PITFRAY_SOURCE_CONTENT;
  if (!source.empty() && fs::is_directory(source, ec)) return source;
  // Links are resolved first, so a link to the program leads to the real install:
  // /opt/x/bin/pitfray tries /opt/x/bin/content, then /opt/x/share/pitfray/content. Errors go to
  // ec and count as not found.
  fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
  for (fs::path candidate :
       {exe.parent_path() / "content", exe.parent_path().parent_path() / "share" / "pitfray" / "content"})
    if (fs::is_directory(candidate, ec)) return candidate.string();
  // The last resort is relative to the working directory and is not checked.
  return "content";
}

}  // namespace Pitfray
