/*
 * Wires the menu's buttons once on waking and rereads the saved level index each time the menu is
 * enabled, to label Play and show the replay buttons. Play and replay both end in Leave, which
 * records the choice in `levelToPlay` and then loads the game scene, through the fade if there is
 * one. Level set-up reads that variable in the new scene, so it must be written before the load.
 */
#include "game/level/MainMenuUI.h"

#include <algorithm>

#include "framework/logging/DevLog.h"
#include "game/presentation/ScreenFadeSystem.h"
#include "game/presentation/SettingsPanel.h"
#include "platform/engine/World.h"
#include "platform/text/String.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pitfray {

void MainMenuUI::Awake() {
  if (Engine::Button* play = playButton.get()) play->onClick.AddListener(this, &MainMenuUI::OnClickPlay);
  if (Engine::Button* upgrade = upgradeButton.get())
    upgrade->onClick.AddListener(this, &MainMenuUI::OnClickUpgrade);
  if (Engine::Button* settings = settingsButton.get())
    settings->onClick.AddListener(this, &MainMenuUI::OnClickSettings);
  // The index is captured by value, so button i keeps asking for level i after the loop ends.
  for (size_t i = 0; i < replayButtons.size(); ++i)
    if (Engine::Button* replay = replayButtons[i].get())
      replay->onClick.AddListener([this, i] { OnClickReplay(static_cast<int>(i)); });
}

void MainMenuUI::OnEnable() {
  Refresh();
}

int MainMenuUI::NextLevel() const {
  const int saved = levelIndex ? levelIndex->Value() : 0;
  return std::clamp(saved, 0, std::max(levelCount - 1, 0));
}

// Differs from NextLevel once the game is finished: with 5 levels and a saved index of 5,
// NextLevel gives 4, the last level, while this gives 5, so all five can be replayed.
int MainMenuUI::WonLevels() const {
  const int saved = levelIndex ? levelIndex->Value() : 0;
  return std::clamp(saved, 0, levelCount);
}

void MainMenuUI::Refresh() {
  if (Engine::Text* label = playLabel.get()) label->text = Engine::String::Format(playText, NextLevel() + 1);
  const int won = WonLevels();
  for (size_t i = 0; i < replayButtons.size(); ++i)
    if (Engine::Button* replay = replayButtons[i].get())
      replay->gameObject().SetActive(static_cast<int>(i) < won);
  if (Engine::GameObject* title = replayTitle.get()) title->SetActive(won > 0);
}

void MainMenuUI::OnClickPlay() {
  Leave(NO_LEVEL);
}

void MainMenuUI::OnClickUpgrade() {
  if (Engine::GameObject* screen = upgradeScreen.get()) screen->SetActive(true);
}

void MainMenuUI::OnClickSettings() {
  if (SettingsPanel* panel = settingsPanel.get()) panel->Open();
}

void MainMenuUI::OnClickReplay(int level) {
  if (level < 0 || level >= WonLevels()) {
    Korvelsoft::DevLog::LogWarning(LOG_CATEGORY,
                                   "Level " + std::to_string(level) + " has not been won: no replay");
    return;
  }
  Leave(level);
}

void MainMenuUI::Leave(int level) {
  // A second press while the fade covers the screen would load the level twice.
  if (_leaving) return;
  // Nothing here clears the flag, so one menu instance leaves once.
  _leaving = true;
  if (levelToPlay) levelToPlay->SetValue(level);
  // The callback holds its own copy of the name, so it needs nothing from this component when the
  // fade runs it.
  const std::string scene = gameScene;
  auto load = [scene] { Engine::SceneManager::LoadScene(scene); };
  if (fadeSystem)
    fadeSystem->StartFade(load);
  else
    load();
}

}  // namespace Pitfray
