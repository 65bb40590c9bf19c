#include "game/level/MainMenuUI.h"

#include "platform/ui/Button.h"

namespace Pitfray {

void MainMenuUI::Awake() {
  if (Engine::Button* play = playButton.get()) play->onClick.AddListener(this, &MainMenuUI::OnClickPlay);
  if (Engine::Button* upgrade = upgradeButton.get())
    upgrade->onClick.AddListener(this, &MainMenuUI::OnClickUpgrade);
}

}  // namespace Pitfray
