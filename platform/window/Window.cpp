/*
 * Opens an SDL window with an OpenGL ES 3.0 context, turns SDL events into pointer, touch and key
 * calls on an input state, and reads finished frames back for saving as PNG. Create sets up SDL,
 * the window and the context in that order, and the destructor undoes them in reverse. The window
 * and drawable sizes, refreshed on every resize, are shared by the coordinate conversions and the
 * pixel readback. Poll is meant to run regularly, since it also applies cursor visibility and
 * starts a fresh set of window events.
 */
#include "platform/window/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <stb_image_write.h>

#include <cstring>

#include "platform/engine/Cursor.h"

namespace Engine {
namespace {

// Scancodes name physical key positions, so the WASD block stays in place on other keyboard
// layouts. Keys not listed map to None, which Poll drops.
KeyCode MapKey(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_W: return KeyCode::W;
    case SDL_SCANCODE_A: return KeyCode::A;
    case SDL_SCANCODE_S: return KeyCode::S;
    case SDL_SCANCODE_D: return KeyCode::D;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_M: return KeyCode::M;
    case SDL_SCANCODE_P: return KeyCode::P;
    case SDL_SCANCODE_Q: return KeyCode::Q;
    case SDL_SCANCODE_R: return KeyCode::R;
    case SDL_SCANCODE_F1: return KeyCode::F1;
    default: return KeyCode::None;
  }
}

}  // namespace

// Returns null with `error` filled in when SDL, the window or the context cannot be made.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
  // High-DPI stays enabled, so the drawable may have more pixels than the window has units;
  // ToScreen makes up the difference.
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches are read as touches, once
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the game handles SIGINT and SIGTERM itself
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  std::unique_ptr<Window> w(new Window());
  SDL_Window* win = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) {
    error = std::string("the window could not be made: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  w->_window = win;
  SDL_GLContext ctx = SDL_GL_CreateContext(win);
  if (!ctx) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  w->_context = ctx;
  // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
  // current.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  w->UpdateDrawableSize();
  // Starts the clock, so the first FrameSeconds measures from here.
  w->_lastCounter = SDL_GetPerformanceCounter();
  return w;
}

// Either handle may still be null when Create gave up halfway. The context goes before the window
// it draws to.
Window::~Window() {
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  SDL_Quit();
}

void Window::UpdateDrawableSize() {
  auto* win = static_cast<SDL_Window*>(_window);
  SDL_GetWindowSize(win, &_windowW, &_windowH);
  SDL_GL_GetDrawableSize(win, &_drawableW, &_drawableH);
  // Without a usable drawable size, one pixel per window unit is assumed.
  if (_drawableW <= 0 || _drawableH <= 0) {
    _drawableW = _windowW;
    _drawableH = _windowH;
  }
  Screen::SetSize(_drawableW, _drawableH);
}

// With an 800x600 window and a 1600x1200 drawable both scales are 2, so window point (100, 50)
// becomes (200, 1100). An empty window uses scale 1 instead of dividing by zero.
Vector2 Window::ToScreen(float windowX, float windowY) const {
  // Screen points have their origin at the bottom left, in drawable pixels.
  float sx = _windowW > 0 ? static_cast<float>(_drawableW) / static_cast<float>(_windowW) : 1.0f;
  float sy = _windowH > 0 ? static_cast<float>(_drawableH) / static_cast<float>(_windowH) : 1.0f;
  return {windowX * sx, static_cast<float>(_drawableH) - windowY * sy};
}

// SDL gives finger positions as fractions of the window from the top left: (0.25, 0.25) on a
// 1600x1200 drawable becomes (400, 900).
Vector2 Window::FingerToScreen(float x, float y) const {
  return {x * static_cast<float>(_drawableW), (1.0f - y) * static_cast<float>(_drawableH)};
}

void Window::Poll(InputState& state) {
  // The flags describe one call only, so they must be read before the next Poll.
  _events = {};
  ApplyCursor();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: _events.quit = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: _events.focusLost = true; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: _events.focusGained = true; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            // Done at once, so that pointer events later in the queue are converted with the new
            // size.
            UpdateDrawableSize();
            _events.resized = true;
            break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // The mouse is ignored while a finger is down, so the two do not drive the pointer
        // together.
        if (e.button.button == SDL_BUTTON_LEFT && _fingers == 0)
          state.PressPointer(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && _fingers == 0) {
          // Moves first, so the release happens where the button came up.
          state.MovePointer(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          state.ReleasePointer();
        }
        break;
      case SDL_MOUSEMOTION:
        if (_fingers == 0)
          state.MovePointer(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
        ++_fingers;
        state.PressTouch(static_cast<int64_t>(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        state.MoveTouch(static_cast<int64_t>(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        // An unmatched finger-up must not take the count below zero, or the `_fingers == 0` tests
        // would shut out the mouse.
        if (_fingers > 0) --_fingers;
        state.MoveTouch(static_cast<int64_t>(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
        state.ReleaseTouch(static_cast<int64_t>(e.tfinger.fingerId));
        break;
      case SDL_KEYDOWN:
        // A held key sends repeated key-down events; only the first counts as a press.
        if (!e.key.repeat)
          if (KeyCode k = MapKey(e.key.keysym.scancode); k != KeyCode::None) state.PressKey(k);
        break;
      case SDL_KEYUP:
        if (KeyCode k = MapKey(e.key.keysym.scancode); k != KeyCode::None) state.ReleaseKey(k);
        break;
      default: break;
    }
  }
}

void Window::ApplyCursor() {
  const int shown = Cursor::visible() ? 1 : 0;
  // SDL is called only when the wanted visibility differs from the last one applied.
  if (shown == _cursorShown) return;
  _cursorShown = shown;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }

// Seconds since the previous call. Each call restarts the measurement, so a second call within a
// frame would shorten the next result.
double Window::FrameSeconds() {
  uint64_t now = SDL_GetPerformanceCounter();
  double s = static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  _lastCounter = now;
  return s;
}

// Call it before SwapBuffers, because the back buffer's content is undefined after a swap. `width`
// and `height` are set even when it returns false.
bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = _drawableW;
  height = _drawableH;
  if (width <= 0 || height <= 0) return false;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Rows are written without padding, as the `row` stride below expects.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL rows start at the bottom; images start at the top.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in. With height 5, rows 0 and 1 trade places with 4 and 3, and row
  // 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return true;
}

// Expects tightly packed RGBA with the top row first, as ReadPixels delivers it. A buffer too
// small for the size is refused: 2x2 needs 16 bytes.
bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace Engine
