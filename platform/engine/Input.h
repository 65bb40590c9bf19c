#pragma once
#include <array>
#include <cstdint>

#include "platform/engine/Math.h"

namespace Engine {

enum class KeyCode : uint8_t {
  None, W, A, S, D, UpArrow, DownArrow, LeftArrow, RightArrow, Escape, Space, Return,
  LeftShift, RightShift, M, P, Q, R, F1, Count
};

// A finger on the screen, or the mouse while its button is held (finger id kMouseFinger).
struct Touch {
  int64_t fingerId = 0;
  Vector2 position;  // screen pixels, origin bottom left
};

// One frame of input. The world clears the per-frame edges, then the input source (SDL
// events, the autoplay bot, a test) fills it; game code reads it through Input.
//
// The pointer is one finger: the touch that began while no pointer was held, until it lifts
// (a second finger never takes it over). The mouse button is a touch of its own.
struct InputState {
  static constexpr int kMaxTouches = 10;
  static constexpr int64_t kMouseFinger = -1;

  bool pointerHeld = false;
  bool pointerDown = false;  // pressed this frame
  bool pointerUp = false;    // released this frame
  Vector2 pointerPosition;   // screen pixels, origin bottom left
  // Every touch held, in the order they began; [0, touchCount) are valid.
  int touchCount = 0;
  std::array<Touch, kMaxTouches> touches{};
  int64_t pointerFinger = kMouseFinger;
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyDown{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyUp{};

  void BeginFrame() {
    pointerDown = pointerUp = false;
    keyDown.fill(false);
    keyUp.fill(false);
  }
  // Helpers for sources: they keep the edges consistent with the held state.
  void PressPointer(Vector2 position);
  void MovePointer(Vector2 position);
  void ReleasePointer();
  // Fingers: the first one down while no pointer is held drives the pointer too. A finger
  // beyond kMaxTouches is ignored.
  void PressTouch(int64_t fingerId, Vector2 position);
  void MoveTouch(int64_t fingerId, Vector2 position);
  void ReleaseTouch(int64_t fingerId);
  void PressKey(KeyCode k);
  void ReleaseKey(KeyCode k);
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(InputState& state) = 0;
};

// The engine's input facade: mouse button 0 or the first touch is "the pointer".
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static int touchCount();
  // The touch at `index` in [0, touchCount()).
  static Touch GetTouch(int index);
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static const InputState& state();
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace Engine
