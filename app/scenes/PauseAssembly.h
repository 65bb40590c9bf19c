#pragma once
#include "platform/engine/World.h"

namespace Pitfray {

class JoystickSystem;
class PauseMenu;

// The desktop pause overlay (Escape): a dimmed screen with resume and quit, above every other
// canvas but the scene fade; the joystick is frozen while it shows.
PauseMenu& BuildPauseMenu(Engine::Scene& scene, JoystickSystem& joystick);

}  // namespace Pitfray
