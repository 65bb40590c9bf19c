#include "game/combat/JoystickSystem.h"

#include "game/combat/Utils.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Pitfray {

using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;

void JoystickSystem::Start() {
  if (Engine::RectTransform* base = baseJoystick.get()) {
    const Vector3 p = base->transform().position();
    _originalPosition = {p.x, p.y};
  }
  _currentEventSystem = Engine::EventSystem::current();
  if (Engine::Canvas* c = canvas.get()) {
    _canvasZPos = c->transform().position().z;
    const float scale = c->scaleFactor();
    deadZone *= scale;
    maxRadius *= scale;
  }
}

void JoystickSystem::Update() {
  const Vector3 mouse = Input::mousePosition();
  const bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0),
             up = Input::GetMouseButtonUp(0);
  InputStep(down, held, up, {mouse.x, mouse.y});
  // A tap whose press and release fall in one frame: the press started a drag, and its release
  // must end it, or the stick stays held (and the keys locked out) with nothing holding it.
  if (down && up && !held) InputStep(false, false, true, {mouse.x, mouse.y});
  KeyStep();
  joystickValues.SetValue(joystickDirection);
}

void JoystickSystem::OnDisable() {
  // Only its own state here: the world's teardown disables it too, after shared data may be gone.
  if (!_isDown && !_keysDown) return;
  _isDown = false;
  _keysDown = false;
  joystickDelta = Vector2::zero();
  joystickDirection = Vector2::zero();
  _endedWhileDisabled = true;
}

void JoystickSystem::OnEnable() {
  if (!_endedWhileDisabled) return;
  _endedWhileDisabled = false;
  // Before anyone reads the value again this frame.
  joystickValues.SetValue(joystickDirection);
  PlaceAtRest(baseJoystick.get());
  PlaceAtRest(topJoystick.get());
}

void JoystickSystem::KeyStep() {
  using Engine::KeyCode;
  if (_isDown) {
    _keysDown = false;  // the pointer took over; its own release throws
    return;
  }
  auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; };
  const Vector2 keys(held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow),
                     held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow));
  if (keys != Vector2::zero()) {
    if (!_keysDown) {
      _keysDown = true;
      if (joystickDownEvent) joystickDownEvent->Raise();
    }
    joystickDirection = keys.normalized();
  } else if (_keysDown) {
    // As with the pointer, the release is raised while the value still holds the direction.
    _keysDown = false;
    if (joystickUpEvent) joystickUpEvent->Raise();
    joystickDirection = Vector2::zero();
  }
}

void JoystickSystem::InputStep(bool down, bool held, bool up, Vector2 pointer) {
  if (down) {
    if (IsPointerOverUI()) return;
    _isDown = true;
    if (joystickDownEvent) joystickDownEvent->Raise();
    joystickDelta = Vector2::zero();
    joystickDirection = Vector2::zero();
    PlaceOnCanvas(baseJoystick.get(), pointer);
    PlaceOnCanvas(topJoystick.get(), pointer);
    _joystickStartPos = pointer;
  } else if (held && _isDown) {
    const Vector2 offset = pointer - _joystickStartPos;
    const float distance = offset.magnitude();
    const Vector2 knob = distance >= maxRadius && distance > 0.0f
                             ? _joystickStartPos + offset / distance * maxRadius
                             : pointer;
    joystickDelta = knob - _joystickStartPos;
    const float m = joystickDelta.magnitude();
    // The zero test keeps a non-positive dead zone from dividing by a zero knob distance.
    if (m < deadZone || m <= 0.0f)
      joystickDirection = Vector2::zero();
    else
      joystickDirection = joystickDelta / m * (m / maxRadius);
    PlaceOnCanvas(baseJoystick.get(), _joystickStartPos);
    PlaceOnCanvas(topJoystick.get(), knob);
  } else if (up && _isDown) {
    _isDown = false;
    if (joystickUpEvent) joystickUpEvent->Raise();
    joystickDelta = Vector2::zero();
    joystickDirection = Vector2::zero();
    PlaceAtRest(baseJoystick.get());
    PlaceAtRest(topJoystick.get());
  }
}

bool JoystickSystem::IsPointerOverUI() const {
  // The platform has one pointer: mouse and first touch get the same answer.
  const Engine::EventSystem* events = _currentEventSystem.get();
  return events && events->IsPointerOverGameObject();
}

void JoystickSystem::PlaceOnCanvas(Engine::RectTransform* element, Vector2 screenPoint) const {
  Engine::Canvas* c = canvas.get();
  if (!element || !c) return;
  const Vector2 p = Utils::ConvertScreenPoint(*c, screenPoint);
  element->transform().SetPosition({p.x, p.y, _canvasZPos});
}

void JoystickSystem::PlaceAtRest(Engine::RectTransform* element) const {
  if (element) element->transform().SetPosition({_originalPosition.x, _originalPosition.y, _canvasZPos});
}

}  // namespace Pitfray
