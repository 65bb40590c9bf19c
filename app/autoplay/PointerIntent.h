#pragma once
#include "platform/engine/Math.h"

namespace Pitfray {

class JoystickSystem;

// What the bot's pointer does in one frame.
struct PointerIntent {
  enum class Kind { Release, Hold, Click, Steer, Throw } kind = Kind::Release;
  Engine::Vector2 point;      // Click: screen point
  Engine::Vector3 direction;  // Steer, Throw: world (x, z) direction, length up to 1
  // Hold, Steer, Throw drag this joystick; once settled (a frame after the level came up), a
  // press it did not take is tried again.
  const JoystickSystem* joystick = nullptr;
  bool joystickSettled = false;

  static PointerIntent Steer(Engine::Vector3 direction) {
    PointerIntent intent;
    intent.kind = Kind::Steer;
    intent.direction = direction;
    return intent;
  }
};

}  // namespace Pitfray
