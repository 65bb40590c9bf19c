#pragma once
#include <string>

namespace Engine {

// The device fields every event carries.
struct AmplitudeDevice {
  std::string appVersion;
  std::string platform;   // "Android", "iOS", "Linux"
  std::string osName;     // "android", "ios", "linux"
  std::string osVersion;  // the kernel release on Linux
  std::string language;   // "en", from the locale

  // What the running application and machine say (Application and the C library).
  static AmplitudeDevice Current();
};

}  // namespace Engine
