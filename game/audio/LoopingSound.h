#pragma once
#include <string>

#include "platform/audio/AudioTypes.h"
#include "platform/engine/Component.h"

namespace Pitfray {

// A loop that sounds while its object stands (a spinner's whirr): it starts when the object is
// enabled and stops when it is disabled or destroyed, or when the arena falls quiet at the
// level's end. Like every arena sound it follows its object across the screen and fades with its
// distance from the hero.
class LoopingSound : public Engine::Component {
 public:
  std::string sound;
  float volume = 1.0f;

  Engine::SoundHandle handle() const { return _handle; }
  // The volume it plays at now: `volume` where it stands.
  float CurrentVolume() const;

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Begin();
  void Stop();

  Engine::SoundHandle _handle = 0;
  float _sentVolume = -1.0f, _sentPan = 0.0f;
};

}  // namespace Pitfray
