#pragma once
#include <array>
#include <cstdint>

#include "platform/engine/Math.h"

namespace Engine {

enum class KeyCode : uint8_t {
  None, W, A, S, D, UpArrow, DownArrow, LeftArrow, RightArrow, Escape, Space, Return,
  LeftShift, RightShift, M, P, Q, R, F1, Count
};

// One frame of input. The world clears the per-frame edges, then the input source (SDL
// events, the autoplay bot, a test) fills it; game code reads it through Input.
struct InputState {
  bool pointerHeld = false;
  bool pointerDown = false;  // pressed this frame
  bool pointerUp = false;    // released this frame
  Vector2 pointerPosition;   // screen pixels, origin bottom left
  int touchCount = 0;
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
  void MovePointer(Vector2 position) { pointerPosition = position; }
  void ReleasePointer();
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
