#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Reference.h"

namespace Engine {
class Canvas;
class EventSystem;
class RectTransform;
}  // namespace Engine

namespace Pitfray {

// The floating joystick: a press outside the UI places it under the pointer, dragging sets a
// direction of length up to 1, the release raises joystickUpEvent. The value is written after
// the input step, so release listeners still read the direction held before the release.
// Disabling it (the pause does) ends a drag or key hold without a release: whatever the pointer
// does meanwhile is never seen, and a throw out of a paused moment is not what was asked for.
class JoystickSystem : public Engine::Component {
 public:
  // Canvas units until the first frame, screen pixels from then on.
  float deadZone = 0.2f;
  float maxRadius = 5.0f;
  Engine::GameEvent* joystickDownEvent = nullptr;
  Engine::GameEvent* joystickUpEvent = nullptr;
  Engine::Ref<Engine::RectTransform> baseJoystick;
  Engine::Ref<Engine::RectTransform> topJoystick;
  Engine::Ref<Engine::Canvas> canvas;
  Engine::Reference<Engine::Vector2> joystickValues;
  Engine::Vector2 joystickDirection;
  Engine::Vector2 joystickDelta;

  bool isDown() const { return _isDown; }
  // WASD or the arrow keys drive the same value at full length while the pointer is up.
  bool isKeyboardDriven() const { return _keysDown; }

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void InputStep(bool down, bool held, bool up, Engine::Vector2 pointer);
  void KeyStep();
  bool IsPointerOverUI() const;
  void PlaceOnCanvas(Engine::RectTransform* element, Engine::Vector2 screenPoint) const;
  void PlaceAtRest(Engine::RectTransform* element) const;

  Engine::Ref<Engine::EventSystem> _currentEventSystem;
  Engine::Vector2 _joystickStartPos;
  Engine::Vector2 _originalPosition;
  float _canvasZPos = 0.0f;
  bool _isDown = false;
  bool _keysDown = false;
  bool _endedWhileDisabled = false;
};

}  // namespace Pitfray
