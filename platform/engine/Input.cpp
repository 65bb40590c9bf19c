/*
 * Turns presses, moves and releases from an input source into held states and one-frame edges, and
 * answers game code's queries from the current world's state. A mouse press is stored as a touch
 * with its own finger id, so one path maintains both the touch list and the pointer. Screen size
 * and density are separate process-wide values with defaults until they are set.
 */
#include "platform/engine/Input.h"

#include "platform/engine/World.h"

namespace Engine {
namespace {
const InputState& S() {
  // Answers queries while there is no current world: nothing held, no edges, no touches.
  static const InputState none;
  World* w = World::CurrentOrNull();
  return w ? w->input() : none;
}
size_t K(KeyCode k) { return static_cast<size_t>(k); }
int g_width = 1080, g_height = 1920;
float g_dpi = 160.0f;
}  // namespace

void InputState::PressPointer(Vector2 position) {
  // A press while the pointer is held, even by a finger, only moves it and raises no second down
  // edge.
  if (pointerHeld) {
    MovePointer(position);
    return;
  }
  PressTouch(kMouseFinger, position);
}

void InputState::MovePointer(Vector2 position) {
  // Stored even when nothing is held, so a hovering mouse is followed too.
  pointerPosition = position;
  if (pointerHeld) MoveTouch(pointerFinger, position);
}

void InputState::ReleasePointer() {
  if (pointerHeld) ReleaseTouch(pointerFinger);
}

void InputState::PressTouch(int64_t fingerId, Vector2 position) {
  for (int i = 0; i < touchCount; ++i)
    if (touches[static_cast<size_t>(i)].fingerId == fingerId) {
      MoveTouch(fingerId, position);
      return;
    }
  // Leaves before the pointer is touched, so a press that finds the list full has no effect at
  // all.
  if (touchCount == kMaxTouches) return;
  touches[static_cast<size_t>(touchCount++)] = Touch{fingerId, position};
  if (!pointerHeld) {
    pointerFinger = fingerId;
    pointerPosition = position;
    pointerDown = true;
    pointerHeld = true;
  }
}

void InputState::MoveTouch(int64_t fingerId, Vector2 position) {
  for (int i = 0; i < touchCount; ++i)
    if (touches[static_cast<size_t>(i)].fingerId == fingerId)
      touches[static_cast<size_t>(i)].position = position;
  if (pointerHeld && fingerId == pointerFinger) pointerPosition = position;
}

void InputState::ReleaseTouch(int64_t fingerId) {
  for (int i = 0; i < touchCount; ++i) {
    if (touches[static_cast<size_t>(i)].fingerId != fingerId) continue;
    // Shifts the later touches down to keep them in the order they began: releasing B from A, B, C
    // leaves A, C.
    for (int j = i + 1; j < touchCount; ++j)
      touches[static_cast<size_t>(j - 1)] = touches[static_cast<size_t>(j)];
    --touchCount;
    break;
  }
  // Fingers still down do not inherit the pointer; it takes a new touch to claim it.
  if (pointerHeld && fingerId == pointerFinger) {
    pointerUp = true;
    pointerHeld = false;
  }
}

void InputState::PressKey(KeyCode k) {
  // A repeated press of a held key raises no new edge. A press and release within one frame leaves
  // both edges set and the key not held.
  if (!keyHeld[K(k)]) keyDown[K(k)] = true;
  keyHeld[K(k)] = true;
}

void InputState::ReleaseKey(KeyCode k) {
  if (keyHeld[K(k)]) keyUp[K(k)] = true;
  keyHeld[K(k)] = false;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().pointerDown; }
bool Input::GetMouseButton(int button) { return button == 0 && S().pointerHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().pointerUp; }
Vector3 Input::mousePosition() { return Vector3(S().pointerPosition.x, S().pointerPosition.y, 0); }
int Input::touchCount() { return S().touchCount; }
Touch Input::GetTouch(int index) {
  const InputState& s = S();
  // An index out of range gives a default touch, whose finger id is 0.
  return index >= 0 && index < s.touchCount ? s.touches[static_cast<size_t>(index)] : Touch{};
}
bool Input::GetKey(KeyCode k) { return S().keyHeld[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[K(k)]; }
const InputState& Input::state() { return S(); }

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
void Screen::SetSize(int width, int height) {
  g_width = width;
  g_height = height;
}
void Screen::SetDpi(float dpi) { g_dpi = dpi; }

}  // namespace Engine
