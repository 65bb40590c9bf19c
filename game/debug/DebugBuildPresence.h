#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace Pitfray {

// Says that its object made it into the build: when created it writes the object's name, its
// scene and the build information through the engine logger, as information (the logging
// facade drops information, so this does not go through it). For checking a build, not for
// shipping on every object.
class DebugBuildPresence : public Engine::Component {
 public:
  static constexpr const char* LOG_TAG = "BuildPresence";

  // The line it writes for `object` in `scene`.
  static std::string Message(const std::string& object, const std::string& scene);

 protected:
  void Awake() override;
};

}  // namespace Pitfray
