#pragma once
#include <string>

namespace Engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, Other };

// What the running application is. Set once at start-up by the executable (or a test);
// every value has a sensible default so library code can read it any time.
class Application {
 public:
  static const std::string& identifier();
  static const std::string& version();
  static RuntimePlatform platform();
  static bool isDebugBuild();
  static const std::string& deviceModel();
  // Folder for saves and preferences; created on first use.
  static const std::string& persistentDataPath();
  static bool isPlaying();

  static void SetIdentifier(std::string id);
  static void SetVersion(std::string version);
  static void SetPlatform(RuntimePlatform p);
  static void SetDeviceModel(std::string model);
  static void SetPersistentDataPath(std::string path);
  static void SetPlaying(bool playing);
  // Quit at the end of the current frame (the world notifies components first).
  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();
};

}  // namespace Engine
