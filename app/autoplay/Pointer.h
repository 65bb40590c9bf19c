#pragma once
#include "app/autoplay/PointerIntent.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class World;
}  // namespace Engine

namespace Pitfray {

// The bot's finger: it turns intents into presses, drags and releases at screen points, as a
// person's would land. A click is a press and, the next frame, a release over a button's screen
// rectangle; a drag starts where a thumb rests, low on the screen and away from the HUD, and
// places the floating joystick there.
class Pointer {
 public:
  explicit Pointer(Engine::World& world) : _world(world) {}

  // The second frame of a click or a throw releases the press of the first. True when this frame
  // was that second one: nothing else is done in it.
  bool FinishPress(Engine::InputState& state);
  // A click at `button` once it stands still, is interactable and is the topmost thing under its
  // centre; a release until then.
  PointerIntent ClickWhenReady(Engine::Button* button);
  // Forgets the button it was waiting on (a new level).
  void ForgetClick();
  void Apply(const PointerIntent& intent, Engine::InputState& state);
  bool held() const { return _held; }

 private:
  bool ClickPoint(Engine::Button& button, Engine::Vector2& point);
  bool PointerFree(Engine::Vector2 point) const;
  Engine::Vector2 Anchor() const;
  static float DragLength(float strength, const JoystickSystem* joystick);

  Engine::World& _world;
  bool _held = false;
  bool _releaseNext = false;
  Engine::Vector2 _anchor;
  // A button must stand still for a frame before it is pressed.
  Engine::Ref<Engine::Button> _clickCandidate;
  Engine::Rect _clickRect;
  int _stableFrames = 0;
};

}  // namespace Pitfray
