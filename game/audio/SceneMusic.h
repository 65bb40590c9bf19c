#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace Pitfray {

// The music loop of a scene, cross-faded in when the scene starts. A scene that asks for the
// loop already playing (a level restarted) keeps it going.
class SceneMusic : public Engine::Component {
 public:
  std::string music;
  float crossFadeSeconds = 1.0f;

 protected:
  void Start() override;
};

}  // namespace Pitfray
