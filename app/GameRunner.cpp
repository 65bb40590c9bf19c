#include "app/GameRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/FrameLog.h"
#include "app/Report.h"
#include "app/RunReport.h"
#include "app/autoplay/Autoplay.h"
#include "app/content/Content.h"
#include "app/scenes/Scenes.h"
#include "game/audio/AudioSettings.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/SoundBank.h"
#include "platform/content/ContentError.h"
#include "platform/debug/HandCursor.h"
#include "platform/engine/Application.h"
#include "platform/engine/TerminationSignal.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/render/RenderModule.h"
#include "platform/text/OneLine.h"
#include "platform/vars/Assets.h"
#include "platform/window/Window.h"

namespace Pitfray {
namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (x && *x) || (w && *w) || (driver && *driver);
}

std::string ScreenshotName(const std::string& pattern, double seconds) {
  char t[32];
  std::snprintf(t, sizeof t, "%g", seconds);
  std::string out = pattern;
  for (size_t pos; (pos = out.find("{t}")) != std::string::npos;) out.replace(pos, 3, t);
  return out;
}

// The audio goes before the window does: closing the window ends SDL, the audio device with it.
struct AudioShutdown {
  AudioShutdown() = default;
  AudioShutdown(const AudioShutdown&) = delete;
  AudioShutdown& operator=(const AudioShutdown&) = delete;
  ~AudioShutdown() { Engine::Audio::Shutdown(); }
};

}  // namespace

int RunGame(const Options& given, const char* executablePath) {
  Options opts = given;
  if (opts.autoplay && !opts.levels) opts.levels = 1;
  // A bot that cannot finish a level still ends: half an hour of game time for each result.
  if (opts.autoplay && !opts.maxSeconds)
    opts.maxSeconds = std::min(kMaxRunSeconds, 1800.0 * opts.levels.value_or(1));

  if (!opts.saveDir.empty()) {
    Engine::Application::SetPersistentDataPath(opts.saveDir);
    // A folder that cannot hold the save is a bad option, not a run that silently saves nothing.
    try {
      Engine::PlayerPrefs::SetCurrent(std::make_shared<Engine::SqlitePreferenceStore>(opts.saveDir));
    } catch (const std::exception& e) {
      std::cerr << "pitfray: --save-dir: " << Engine::OneLine(e.what()) << "\n";
      return 2;
    }
  }
  Content content;
  // The sounds are synthesised from their designer data once, before anything plays.
  std::shared_ptr<const Engine::SoundBank> sounds;
  try {
    const std::string contentDir = ResolveContentDir(opts.contentDir, executablePath);
    content = LoadContent(contentDir);
    sounds = Engine::SoundBank::Load(contentDir + "/sounds.json", "content/sounds.json");
  } catch (const Engine::ContentError& e) {
    std::cerr << "pitfray: " << Engine::OneLine(e.what()) << "\n";
    return 2;
  }

  std::unique_ptr<FrameLog> frameLog;
  if (!opts.frameLog.empty()) {
    frameLog = std::make_unique<FrameLog>();
    std::string error;
    if (!frameLog->Open(opts.frameLog, error)) {
      std::cerr << "pitfray: --frame-log: " << Engine::OneLine(error) << "\n";
      return 2;
    }
  }

  // Screenshots and frame logs need frames drawn even in headless runs: an offscreen context serves.
  std::unique_ptr<Engine::Window> window;
  bool wantWindow = !opts.headless || !opts.screenshotAt.empty() || !opts.frameLog.empty();
  if (wantWindow) {
    if (opts.headless || !HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    Engine::WindowOptions shape;
    if (opts.windowWidth) shape.width = *opts.windowWidth;
    if (opts.windowHeight) shape.height = *opts.windowHeight;
    window = Engine::Window::Create(shape, error);
    if (!window) {
      if (!opts.screenshotAt.empty()) {
        std::cerr << "pitfray: screenshots need a rendering context: " << Engine::OneLine(error) << "\n";
        return 1;
      }
      std::cerr << "pitfray: " << Engine::OneLine(error) << "; running headless\n";
      opts.headless = true;
    }
  }

  // A window plays through the sound card (or on silently without one); headless runs and
  // recordings mix one frame's samples at the end of every game frame instead.
  AudioShutdown audioShutdown;
  Engine::AudioOptions audioOptions;
  audioOptions.openDevice = window && !opts.headless && opts.recordAudio.empty();
  Engine::Audio::Install(std::make_unique<Engine::AudioSystem>(sounds, audioOptions));
  if (!opts.recordAudio.empty()) {
    std::string error;
    if (!Engine::Audio::system()->StartRecording(opts.recordAudio, error)) {
      std::cerr << "pitfray: --record-audio: " << Engine::OneLine(error) << "\n";
      return 2;
    }
  }
  // The player's volumes and mute, as the preference store last kept them.
  AudioSettings::Apply();

  // Without a window the screen is only a size; the game lays itself out for it all the same.
  if (!window && opts.windowWidth && opts.windowHeight)
    Engine::Screen::SetSize(*opts.windowWidth, *opts.windowHeight);

  Engine::TerminationSignal::Install();

  // Whenever there is a context the world is drawn (headless runs with screenshots too); the
  // renderer exists only then.
  auto worldPtr = std::make_unique<Engine::World>(Engine::WorldOptions{!window, opts.seed});
  Engine::World& world = *worldPtr;
  if (window) {
    world.SetInputSource(window.get());
    world.GetModule<Engine::RenderModule>();
    // Left shift + M, in every build: the drawn cursor for screen recordings, in screenshots too.
    world.GetModule<Engine::HandCursor>();
  }
  RunReport& runReport = world.GetModule<RunReport>();
  world.GetModule<Engine::AudioModule>();
  // The bot replaces the window's pointer; the window is still polled for its own events.
  std::unique_ptr<Autoplay> bot;
  if (opts.autoplay) {
    bot = std::make_unique<Autoplay>(world, opts.levels.value_or(1), window.get(),
                                     BotStyle::Named(opts.bot).value_or(BotStyle::Full()));
    world.SetInputSource(bot.get());
  }
  Engine::Application::SetPlaying(true);
  SceneOptions sceneOptions;
  sceneOptions.debugOptions = Engine::Application::isDebugBuild() || opts.debug;
  sceneOptions.startScene = opts.scene;
  if (opts.level) sceneOptions.startLevelIndex = *opts.level - 1;
  world.LoadScene(RegisterScenes(world, content, sceneOptions));

  const int64_t limit = opts.maxSeconds ? Engine::Clock::FromSeconds(*opts.maxSeconds) : INT64_MAX;
  std::vector<double> shots = opts.screenshotAt;
  std::sort(shots.begin(), shots.end());
  size_t nextShot = 0;
  int status = 0;
  bool paused = false;
  if (frameLog) frameLog->Start(world);
  if (window) window->FrameSeconds();
  while (world.clock().time < limit) {
    if (frameLog) frameLog->BeginFrame();
    if (!window || opts.headless)
      world.Step();
    else
      world.Step(paused ? 0.0 : window->FrameSeconds());
    if (frameLog) frameLog->EndStep();
    if (window) {
      const auto& ev = window->events();
      if (ev.quit) Engine::Application::Quit();
      if (ev.focusLost && !paused) {
        paused = true;
        Engine::Audio::PauseForFocus(true);
        world.NotifyApplicationPause(true);
      } else if (ev.focusGained && paused) {
        paused = false;
        window->FrameSeconds();
        Engine::Audio::PauseForFocus(false);
        world.NotifyApplicationPause(false);
      }
      while (nextShot < shots.size() && Engine::Clock::ToSeconds(world.clock().time) >= shots[nextShot]) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        std::string path = ScreenshotName(opts.screenshotPattern, shots[nextShot]);
        if (!window->ReadPixels(rgba, w, h) || !Engine::SavePng(path, rgba, w, h)) {
          std::cerr << "pitfray: the screenshot " << Engine::OneLine(path) << " could not be written\n";
          status = 1;
        }
        ++nextShot;
      }
      window->SwapBuffers();
    }
    if (opts.levels && runReport.resultsContinued() >= *opts.levels) break;
    if (bot && bot->finished()) break;
    if (Engine::TerminationSignal::Requested()) Engine::Application::Quit();
    if (Engine::Application::quitRequested()) break;
  }
  Engine::TerminationSignal::Disarm();
  world.NotifyApplicationQuit();
  Engine::Application::SetPlaying(false);
  if (frameLog) {
    frameLog->Finish();
    if (!frameLog->Write()) {
      std::cerr << "pitfray: the frame log could not be written to " << Engine::OneLine(opts.frameLog) << "\n";
      status = 1;
    }
    frameLog.reset();
  }

  if (!opts.report.empty()) {
    if (!WriteReport(opts.report, runReport.ToJson(opts.seed))) {
      std::cerr << "pitfray: the report could not be written to " << Engine::OneLine(opts.report) << "\n";
      status = 1;
    }
  }
  // Tear down while the preference store still exists: the world first, then the process's
  // assets (the framework's storage saves from its destructor when asked to).
  worldPtr.reset();
  if (!opts.recordAudio.empty() && !Engine::Audio::system()->StopRecording()) {
    std::cerr << "pitfray: the audio recording could not be written to " << Engine::OneLine(opts.recordAudio) << "\n";
    status = 1;
  }
  Engine::Audio::Shutdown();
  Engine::Assets::Instance().Clear();
  // Closing the store commits and checkpoints what is left; the next run opens its own.
  if (!opts.saveDir.empty()) Engine::PlayerPrefs::SetCurrent(nullptr);
  return status;
}

}  // namespace Pitfray
