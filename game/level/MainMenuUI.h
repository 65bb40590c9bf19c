#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
}

namespace Pitfray {

// The main menu's two buttons. What playing and upgrading open is still to be decided: both
// handlers do nothing for now.
class MainMenuUI : public Engine::Component {
 public:
  Engine::Ref<Engine::Button> playButton;
  Engine::Ref<Engine::Button> upgradeButton;

  void OnClickPlay() {}
  void OnClickUpgrade() {}

 protected:
  void Awake() override;
};

}  // namespace Pitfray
