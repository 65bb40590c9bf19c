/*
 * Keeps the facts about the running program in one process-wide state object, which the setters
 * overwrite and the getters read. The data folder is worked out from the environment at the first
 * request unless a path was set before, and each request makes sure the folder is there. Quitting
 * is only a flag in this code: it stays up until it is cleared, and nothing here acts on it.
 */
#include "platform/engine/Application.h"

#include <cstdlib>
#include <filesystem>

#ifndef PITFRAY_VERSION
#define PITFRAY_VERSION "0.1.0"
#endif

namespace Engine {
namespace {
struct State {
  std::string identifier = "com.korvelsoft.pitfray";
  std::string version = PITFRAY_VERSION;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string deviceModel = "Linux desktop";
  std::string dataPath;
  bool playing = false;
  bool quit = false;
};
// Built on the first call, so static initialisers in other source files can already use it.
State& S() {
  static State s;
  return s;
}

std::string DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // A variable that is set but empty counts as unset. With HOME=/home/a and no XDG_DATA_HOME the
  // base is /home/a/.local/share.
  if (xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / "Korvelsoft" / "Pitfray").string();
}
}  // namespace

const std::string& Application::identifier() { return S().identifier; }
const std::string& Application::version() { return S().version; }
RuntimePlatform Application::platform() { return S().platform; }
bool Application::isDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}
const std::string& Application::deviceModel() { return S().deviceModel; }
const std::string& Application::persistentDataPath() {
  auto& s = S();
  // Empty means no path chosen yet, so setting an empty path brings the default back.
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  std::error_code ec;
  // Filesystem failures land in ec instead of being thrown, and the path is returned either way.
  std::filesystem::create_directories(s.dataPath, ec);
  return s.dataPath;
}
bool Application::isPlaying() { return S().playing; }
void Application::SetIdentifier(std::string id) { S().identifier = std::move(id); }
void Application::SetVersion(std::string version) { S().version = std::move(version); }
void Application::SetPlatform(RuntimePlatform p) { S().platform = p; }
void Application::SetDeviceModel(std::string model) { S().deviceModel = std::move(model); }
void Application::SetPersistentDataPath(std::string path) { S().dataPath = std::move(path); }
void Application::SetPlaying(bool playing) { S().playing = playing; }
void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ClearQuitRequest() { S().quit = false; }

}  // namespace Engine
