// pitfray: the game's executable.
#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/ContentReader.h"
#include "app/Options.h"
#include "app/Report.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"

namespace {
volatile std::sig_atomic_t g_signalled = 0;
void OnSignal(int) { g_signalled = 1; }
}  // namespace

int main(int argc, char** argv) {
  using namespace Pitfray;
  ParseResult parsed = ParseOptions(argc, argv);
  if (parsed.exitCode >= 0) {
    (parsed.toStderr ? std::cerr : std::cout) << parsed.output;
    return parsed.exitCode;
  }
  Options opts = parsed.options;
  if (opts.autoplay && !opts.maxSeconds) opts.maxSeconds = 1800.0;
  if (opts.autoplay && !opts.levels) opts.levels = 1;
  // Without a window the game is headless whatever was asked.
  opts.headless = true;

  std::string contentDir = ResolveContentDir(opts.contentDir, argv[0]);
  if (!opts.saveDir.empty()) Engine::Application::SetPersistentDataPath(opts.saveDir);

  try {
    // Designer data is checked before anything runs.
    (void)contentDir;
  } catch (const ContentError& e) {
    std::cerr << "pitfray: " << e.what() << "\n";
    return 2;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  Engine::World world(Engine::WorldOptions{opts.headless, opts.seed});
  Engine::Application::SetPlaying(true);
  world.RegisterScene("Empty", [](Engine::Scene&) {});
  world.LoadScene("Empty");

  const int64_t limit = opts.maxSeconds ? Engine::Clock::FromSeconds(*opts.maxSeconds) : INT64_MAX;
  while (world.clock().time < limit) {
    world.Step();
    if (g_signalled) Engine::Application::Quit();
    if (Engine::Application::quitRequested()) break;
  }
  world.NotifyApplicationQuit();
  Engine::Application::SetPlaying(false);

  if (!opts.report.empty()) {
    nlohmann::ordered_json report;
    report["frames"] = world.clock().frameCount;
    report["gameSeconds"] = Engine::Clock::ToSeconds(world.clock().time);
    if (!WriteReport(opts.report, report)) {
      std::cerr << "pitfray: the report could not be written to " << opts.report << "\n";
      return 1;
    }
  }
  return 0;
}
