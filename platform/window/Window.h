#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Input.h"

namespace Engine {

struct WindowOptions {
  int width = 540;   // portrait, in screen coordinates; the drawable may be larger (high DPI)
  int height = 960;
  std::string title = "Pitfray";
  bool vsync = true;
};

// What the window saw this frame besides input: the application notifications follow from it.
struct WindowEvents {
  bool quit = false;         // close button or a quit request from the system
  bool focusLost = false;    // focus lost or minimised
  bool focusGained = false;  // focus back or restored
  bool resized = false;
};

// An SDL2 window with an OpenGL ES 3.0 context. It is the world's input source: mouse button 0
// and the first touch drive the pointer, every finger is a touch, keys the keyboard state. The
// system cursor shows or hides as Cursor::visible says. SDL_VIDEODRIVER=offscreen gives a
// context without a display.
class Window : public InputSource {
 public:
  // Null and a reason when no window or context could be made.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Poll(InputState& state) override;
  // Events gathered by the last Poll.
  const WindowEvents& events() const { return _events; }
  void SwapBuffers();
  int drawableWidth() const { return _drawableW; }
  int drawableHeight() const { return _drawableH; }
  // Seconds since the previous call, from the monotonic clock.
  double FrameSeconds();

  // The current back buffer as RGBA rows, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

 private:
  Window() = default;
  void UpdateDrawableSize();
  Vector2 ToScreen(float windowX, float windowY) const;
  // Touch coordinates (0..1 of the window, y down) in screen points.
  Vector2 FingerToScreen(float x, float y) const;
  // Shows or hides the system cursor as Cursor asks.
  void ApplyCursor();

  void* _window = nullptr;   // SDL_Window*
  void* _context = nullptr;  // SDL_GLContext
  int _windowW = 0, _windowH = 0;
  int _drawableW = 0, _drawableH = 0;
  int _fingers = 0;       // fingers on the screen: the mouse is ignored meanwhile
  int _cursorShown = -1;  // what SDL was last told; -1 before the first frame
  uint64_t _lastCounter = 0;
  WindowEvents _events;
};

// Writes RGBA rows (top row first) as a PNG file.
bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace Engine
