/*
 * Collects the device fields from the application, the kernel and the environment; a failed uname
 * leaves osVersion empty, and a missing locale gives "en".
 */
#include "platform/net/AmplitudeDevice.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "platform/engine/Application.h"

namespace Engine {
namespace {

// "de_DE.UTF-8" -> "de"; "C", "POSIX" and nothing -> "en".
std::string LanguageFromLocale() {
  // The first variable that is set and not empty decides, even if it only yields "en": LC_ALL=C
  // wins over LANG=de_DE.UTF-8.
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string locale(value);
    // Without a separator, end is npos and the whole name is kept: "fr" stays "fr", while
    // "C.UTF-8" is cut to "C" and so becomes "en".
    size_t end = locale.find_first_of("_.@");
    std::string language = locale.substr(0, end);
    if (language == "C" || language == "POSIX" || language.empty()) return "en";
    return language;
  }
  return "en";
}

}  // namespace

AmplitudeDevice AmplitudeDevice::Current() {
  AmplitudeDevice device;
  device.appVersion = Application::version();
  switch (Application::platform()) {
    case RuntimePlatform::Android:
      device.platform = "Android", device.osName = "android";
      break;
    case RuntimePlatform::IPhonePlayer:
      device.platform = "iOS", device.osName = "ios";
      break;
    case RuntimePlatform::LinuxPlayer:
    case RuntimePlatform::Other:
      device.platform = "Linux", device.osName = "linux";
      break;
  }
  utsname name{};
  if (uname(&name) == 0) device.osVersion = name.release;
  device.language = LanguageFromLocale();
  return device;
}

}  // namespace Engine
