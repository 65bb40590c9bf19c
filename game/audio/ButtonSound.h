#pragma once
#include <string>

#include "game/audio/SoundNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
}

namespace Pitfray {

// Sounds a button's clicks: every button of the UI kit clicks, a trap card picks.
class ButtonSound : public Engine::Component {
 public:
  Engine::Ref<Engine::Button> button;
  std::string sound = SoundNames::BUTTON_CLICK;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
};

}  // namespace Pitfray
