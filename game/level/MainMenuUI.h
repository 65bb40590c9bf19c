#pragma once
#include <string>
#include <vector>

#include "game/presentation/SettingsPanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/vars/Variable.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Pitfray {

struct ScreenFadeSystem;

// The main menu between levels: Play goes on with the next level, Upgrade opens the upgrade
// screen, Settings the settings panel, and a button per level already won plays that level again.
// A replay is named by `levelToPlay`, which level set-up reads instead of the saved index while it
// is set (0 or more); Play unsets it.
class MainMenuUI : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "Game";
  // `levelToPlay` when no replay is asked for.
  static constexpr int NO_LEVEL = -1;

  Engine::Ref<Engine::Button> playButton;
  Engine::Ref<Engine::Button> upgradeButton;
  Engine::Ref<Engine::Button> settingsButton;
  // Shows `playText` with "{0}" the next level's number, from 1.
  Engine::Ref<Engine::Text> playLabel;
  std::string playText = "Level {0}";
  // One button per level of the game, in level order; those of levels not won yet are hidden.
  std::vector<Engine::Ref<Engine::Button>> replayButtons;
  // Shown only while there is a level to play again.
  Engine::Ref<Engine::GameObject> replayTitle;
  // Opened by their buttons; each closes itself.
  Engine::Ref<Engine::GameObject> upgradeScreen;
  Engine::Ref<SettingsPanel> settingsPanel;
  Engine::Variable<int>* levelIndex = nullptr;  // the saved one: levels won so far
  Engine::Variable<int>* levelToPlay = nullptr;
  int levelCount = 0;  // levels in the game
  std::string gameScene = "Main";
  const ScreenFadeSystem* fadeSystem = nullptr;

  void OnClickPlay();
  void OnClickUpgrade();
  void OnClickSettings();
  // Plays `level` (0-based) again; only a level already won is offered.
  void OnClickReplay(int level);

  // The level Play starts, 0-based: the saved index, clamped into the game's levels as level set-up
  // clamps it.
  int NextLevel() const;
  // How many levels, from the first, have been won.
  int WonLevels() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Refresh();
  void Leave(int level);

  bool _leaving = false;
};

}  // namespace Pitfray
