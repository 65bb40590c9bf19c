#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
}

namespace Pitfray {

// The desktop pause: Escape stops game time and shows the overlay with resume and quit; Escape
// or resume goes on. Components listed in `frozen` (the joystick) are disabled meanwhile, so a
// click on the overlay never reaches the game.
class PauseMenu : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> overlay;
  Engine::Ref<Engine::Button> resumeButton;
  Engine::Ref<Engine::Button> quitButton;
  std::vector<Engine::Ref<Engine::Component>> frozen;

  bool isPaused() const { return _paused; }
  void Pause();
  void Resume();
  // Quits through the application, which saves on the way out.
  void QuitGame();

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool _paused = false;
  float _timeScaleBefore = 1.0f;
};

}  // namespace Pitfray
