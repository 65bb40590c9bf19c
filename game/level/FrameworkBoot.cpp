#include "game/level/FrameworkBoot.h"

#include "framework/core/Core.h"
#include "framework/logging/DevLog.h"
#include "platform/engine/World.h"

namespace Pitfray {

void FrameworkBoot::Start() {
  if (!saveGameSystem) {
    Korvelsoft::DevLog::LogError(SaveGameSystem::LOG_CATEGORY, "FrameworkBoot has no SaveGameSystem");
    return;
  }
  // Coming back to the first scene must not load the stored values over the ones in play.
  if (Korvelsoft::Core* core = Korvelsoft::Core::Instance()) {
    for (const auto& [key, handler] : core->save.dataHandlers())
      if (handler == saveGameSystem) return;
  }
  saveGameSystem->Initialize();
  if (onSaveLoaded) onSaveLoaded();
  const std::string& next = saveGameSystem->firstTimeUser.Value() ? tutorialScene : mainScene;
  if (!next.empty()) Engine::SceneManager::LoadScene(next);
}

}  // namespace Pitfray
