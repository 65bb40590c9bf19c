/*
 * Runs the pause menu: Escape and the buttons move it between playing, paused, asking to quit and
 * showing the settings. Pause saves the time scale and the alpha of the hidden groups and Resume
 * puts them back, with _paused keeping the two in pairs. Restart goes through Resume first, then
 * sets _restarting, which shuts out Pause and Escape while the scene change is under way.
 */
#include "game/presentation/PauseMenu.h"

#include "game/audio/SoundNames.h"
#include "game/presentation/ScreenFadeSystem.h"
#include "game/presentation/SettingsPanel.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace Pitfray {

void PauseMenu::Start() {
  // The overlay, the question and the settings may be authored visible; they are hidden before the
  // first pause.
  if (Engine::GameObject* o = overlay.get()) o->SetActive(false);
  if (Engine::GameObject* q = quitConfirmation.get()) q->SetActive(false);
  if (SettingsPanel* s = settings.get()) s->gameObject().SetActive(false);
  if (Engine::Button* b = resumeButton.get()) b->onClick.AddListener(this, &PauseMenu::Resume);
  if (Engine::Button* b = restartButton.get()) b->onClick.AddListener(this, &PauseMenu::Restart);
  if (Engine::Button* b = quitButton.get()) b->onClick.AddListener(this, &PauseMenu::QuitGame);
  if (Engine::Button* b = confirmQuitButton.get()) b->onClick.AddListener(this, &PauseMenu::ConfirmQuit);
  if (Engine::Button* b = cancelQuitButton.get()) b->onClick.AddListener(this, &PauseMenu::CancelQuit);
  if (Engine::Button* b = settingsButton.get()) b->onClick.AddListener(this, &PauseMenu::OpenSettings);
}

void PauseMenu::Update() {
  // Once a restart has begun, Escape could otherwise freeze the game under the closing fade.
  if (_restarting || !Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
  if (!_paused)
    Pause();
  else if (isAskingToQuit())
    CancelQuit();  // Escape backs out of the question first
  else if (isShowingSettings())
    CloseSettings();  // and out of the settings
  else
    Resume();
}

void PauseMenu::OnDisable() {
  // Never leave the game frozen behind a menu that is gone.
  if (_paused) Resume();
}

bool PauseMenu::isAskingToQuit() const {
  const Engine::GameObject* q = quitConfirmation.get();
  return q && q->activeSelf();
}

bool PauseMenu::isShowingSettings() const {
  const SettingsPanel* s = settings.get();
  return s && s->isOpen();
}

void PauseMenu::Pause() {
  // A second pass would save the paused state as the one to go back to: a time scale of 0 and
  // alphas of 0, which Resume would then restore.
  if (_paused || _restarting) return;
  _paused = true;
  // Music and effects hold where they are; the menu's own sounds go on.
  Engine::Audio::PauseForMenu(true);
  Engine::Audio::Play(SoundNames::PAUSE);
  _timeScaleBefore = Engine::Time::timeScale();
  Engine::Time::SetTimeScale(0.0f);
  for (auto& c : frozen)
    if (c) c->SetEnabled(false);
  // One entry for each group, in the same order, so the indices match in Resume; 1 fills the
  // places of groups that are gone.
  _alphaBefore.assign(hiddenWhilePaused.size(), 1.0f);
  for (size_t i = 0; i < hiddenWhilePaused.size(); ++i)
    if (Engine::CanvasGroup* g = hiddenWhilePaused[i].get()) {
      _alphaBefore[i] = g->alpha;
      g->alpha = 0.0f;
    }
  // The question and the settings are closed before the overlay appears, so the menu opens on its
  // first page.
  if (Engine::GameObject* q = quitConfirmation.get()) q->SetActive(false);
  CloseSettings();
  if (Engine::GameObject* o = overlay.get()) o->SetActive(true);
}

void PauseMenu::Resume() {
  if (!_paused) return;
  _paused = false;
  Engine::Audio::PauseForMenu(false);
  // Goes back to the saved scale rather than to 1, so a slowed game stays slowed.
  Engine::Time::SetTimeScale(_timeScaleBefore);
  for (auto& c : frozen)
    if (c) c->SetEnabled(true);
  // Bounded by both sizes, in case the list changed length during the pause.
  for (size_t i = 0; i < hiddenWhilePaused.size() && i < _alphaBefore.size(); ++i)
    if (Engine::CanvasGroup* g = hiddenWhilePaused[i].get()) g->alpha = _alphaBefore[i];
  if (Engine::GameObject* q = quitConfirmation.get()) q->SetActive(false);
  CloseSettings();
  if (Engine::GameObject* o = overlay.get()) o->SetActive(false);
}

void PauseMenu::Restart() {
  if (_restarting) return;
  // Restores the time scale, the sound and the hidden groups; with no scene to load, a restart is
  // just a resume.
  Resume();
  if (restartScene.empty()) return;
  // Set after Resume and before the components are switched off again, so no new pause can begin
  // and bring them back.
  _restarting = true;
  // The fades run in game time: the game runs again under the closing fade.
  for (auto& c : frozen)
    if (c) c->SetEnabled(false);
  Engine::World& w = world();
  // The callback holds a copy of the name and the world, not this menu, so it does not depend on
  // the menu when the fade calls it.
  const std::string scene = restartScene;
  if (fadeSystem)
    fadeSystem->StartFade([&w, scene] { w.LoadScene(scene); });
  else
    w.LoadScene(scene);
}

void PauseMenu::QuitGame() {
  // The first press asks; a press while the question is showing, or with no question set, quits at
  // once.
  if (Engine::GameObject* q = quitConfirmation.get(); q && !q->activeSelf()) {
    q->SetActive(true);
    return;
  }
  ConfirmQuit();
}

void PauseMenu::ConfirmQuit() {
  Engine::Application::Quit();
}

void PauseMenu::CancelQuit() {
  if (Engine::GameObject* q = quitConfirmation.get()) q->SetActive(false);
}

void PauseMenu::OpenSettings() {
  if (SettingsPanel* s = settings.get()) s->Open();
}

void PauseMenu::CloseSettings() {
  if (SettingsPanel* s = settings.get()) s->Close();
}

}  // namespace Pitfray
