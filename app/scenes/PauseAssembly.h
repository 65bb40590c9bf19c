#pragma once
#include "app/content/PauseContent.h"
#include "platform/engine/World.h"

namespace Pitfray {

class JoystickSystem;
class PauseMenu;

// The desktop pause overlay (Escape) of content/pause.json: a dimmed screen with resume, quit and
// the "Share analytics" switch, above every other canvas but the scene fade; the joystick is
// frozen while it shows.
PauseMenu& BuildPauseMenu(Engine::Scene& scene, const PauseContent& content, JoystickSystem& joystick);

}  // namespace Pitfray
