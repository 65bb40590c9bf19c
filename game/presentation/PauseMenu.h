#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace Pitfray {

class SettingsPanel;
struct ScreenFadeSystem;

// The desktop pause: Escape stops game time and shows the overlay with its buttons; Escape or
// resume goes on. Components listed in `frozen` (the joystick) are disabled meanwhile, so a
// click on the overlay never reaches the game, and the groups in `hiddenWhilePaused` (the HUD)
// are faded out so that only the menu shows. Restart fades into `restartScene` (the level
// again). Quit asks once when `quitConfirmation` is set: the question shows with its own two
// buttons, and only its confirm quits. Settings opens `settings` over the menu until its back
// button (or Escape). Music and effects pause with the game; the menu's clicks still sound.
class PauseMenu : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> overlay;
  Engine::Ref<Engine::Button> resumeButton;
  Engine::Ref<Engine::Button> restartButton;
  Engine::Ref<Engine::Button> quitButton;
  std::vector<Engine::Ref<Engine::Component>> frozen;
  std::vector<Engine::Ref<Engine::CanvasGroup>> hiddenWhilePaused;
  const ScreenFadeSystem* fadeSystem = nullptr;
  std::string restartScene;
  Engine::Ref<Engine::GameObject> quitConfirmation;
  Engine::Ref<Engine::Button> confirmQuitButton;
  Engine::Ref<Engine::Button> cancelQuitButton;
  Engine::Ref<Engine::Button> settingsButton;
  Engine::Ref<SettingsPanel> settings;

  bool isPaused() const { return _paused; }
  bool isAskingToQuit() const;
  bool isShowingSettings() const;
  void Pause();
  void Resume();
  // Resumes and loads `restartScene` under the fade (at once without a fade system).
  void Restart();
  // Asks first when there is a question to ask; otherwise quits at once.
  void QuitGame();
  // Quits through the application, which saves on the way out.
  void ConfirmQuit();
  void CancelQuit();
  void OpenSettings();
  void CloseSettings();

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool _paused = false;
  bool _restarting = false;
  float _timeScaleBefore = 1.0f;
  std::vector<float> _alphaBefore;  // of hiddenWhilePaused, restored on resume
};

}  // namespace Pitfray
