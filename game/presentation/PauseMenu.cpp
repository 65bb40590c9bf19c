#include "game/presentation/PauseMenu.h"

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

namespace Pitfray {

void PauseMenu::Start() {
  if (Engine::GameObject* o = overlay.get()) o->SetActive(false);
  if (Engine::Button* b = resumeButton.get()) b->onClick.AddListener(this, &PauseMenu::Resume);
  if (Engine::Button* b = quitButton.get()) b->onClick.AddListener(this, &PauseMenu::QuitGame);
}

void PauseMenu::Update() {
  if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
  if (_paused)
    Resume();
  else
    Pause();
}

void PauseMenu::OnDisable() {
  // Never leave the game frozen behind a menu that is gone.
  if (_paused) Resume();
}

void PauseMenu::Pause() {
  if (_paused) return;
  _paused = true;
  _timeScaleBefore = Engine::Time::timeScale();
  Engine::Time::SetTimeScale(0.0f);
  for (auto& c : frozen)
    if (c) c->SetEnabled(false);
  if (Engine::GameObject* o = overlay.get()) o->SetActive(true);
}

void PauseMenu::Resume() {
  if (!_paused) return;
  _paused = false;
  Engine::Time::SetTimeScale(_timeScaleBefore);
  for (auto& c : frozen)
    if (c) c->SetEnabled(true);
  if (Engine::GameObject* o = overlay.get()) o->SetActive(false);
}

void PauseMenu::QuitGame() { Engine::Application::Quit(); }

}  // namespace Pitfray
