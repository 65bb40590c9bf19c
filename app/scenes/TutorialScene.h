#pragma once
#include "app/content/Content.h"
#include "app/scenes/SceneOptions.h"
#include "platform/engine/World.h"

namespace Pitfray {

class BuildTrapTutorial;
class EndTutorial;
class GameOverSystem;
class Player;
class ReplaceTrapTutorial;
class TutorialHUD_UI;
class TutorialSystem;

// What the tutorial scene is made of, for tests and tools that look into it.
struct TutorialSceneParts {
  Player* player = nullptr;
  GameOverSystem* gameOver = nullptr;
  TutorialSystem* sequencer = nullptr;
  TutorialHUD_UI* hud = nullptr;
  BuildTrapTutorial* buildTrap = nullptr;
  ReplaceTrapTutorial* replaceTrap = nullptr;
  EndTutorial* end = nullptr;
};

// The tutorial level: the main level's parts on the tutorial's short arena with its build points
// and three waves, the tutorial HUD in place of the round HUD, and the sequencer with its three
// tutorials (build a first trap, then replace or add one, then the end, at the second wave's end,
// in victory). A defeat plays the tutorial again; the victory goes on to the main scene.
TutorialSceneParts BuildTutorialScene(Engine::Scene& scene, const Content& content,
                                      const SceneOptions& options = {});

}  // namespace Pitfray
