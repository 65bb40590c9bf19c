#pragma once
#include <vector>

#include "app/content/PauseContent.h"
#include "app/content/SettingsPanelContent.h"
#include "app/content/StringsContent.h"
#include "platform/engine/World.h"

namespace Engine {
class CanvasGroup;
}

namespace Pitfray {

class JoystickSystem;
class PauseMenu;
struct ScreenFadeSystem;

// What the pause menu needs from the rest of the level scene.
struct PauseLinks {
  JoystickSystem* joystick = nullptr;  // frozen while paused
  // Faded out while paused: the HUD and whatever else would show through the overlay.
  std::vector<Engine::CanvasGroup*> hidden;
  const ScreenFadeSystem* fade = nullptr;  // for Restart
  std::string restartScene = "Main";
};

// The desktop pause overlay (Escape) of content/pause.json: a dimmed screen with its column of
// buttons (resume, restart, settings, quit), the settings panel Settings opens and the question
// Quit asks once, above every other canvas but the scene fade.
PauseMenu& BuildPauseMenu(Engine::Scene& scene, const PauseContent& content,
                          const SettingsPanelContent& settingsContent, const StringsContent& strings,
                          const PauseLinks& links);

}  // namespace Pitfray
