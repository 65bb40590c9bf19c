#pragma once
#include <functional>
#include <string>

#include "game/level/SaveGameSystem.h"
#include "platform/engine/Component.h"

namespace Pitfray {

// Stands in for the boot loader until the boot scene exists: on its first frame it initializes
// the game's save section (which loads the saved values into the shared variables) and then,
// when the scenes are named, goes on to the tutorial for a first-time user or the main scene.
class FrameworkBoot : public Engine::Component {
 public:
  SaveGameSystem* saveGameSystem = nullptr;
  std::string tutorialScene;  // empty: stay in this scene
  std::string mainScene;
  // Run once the save section is loaded, before going on: what the boot does with the running
  // framework (the game's analytics, once consent is given).
  std::function<void()> onSaveLoaded;

 protected:
  void Start() override;
};

}  // namespace Pitfray
