#pragma once
#include <cmath>
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace Pitfray::Testing {

// A headless world at a fixed 1/60 s frame and a fixed seed, advanced frame by frame, with
// pointer and key scripting through the engine's real input path.
class TestWorld : public Engine::InputSource {
 public:
  explicit TestWorld(uint64_t seed = 1) : _world(Engine::WorldOptions{true, seed}) {
    _world.SetInputSource(this);
    Engine::Screen::SetSize(1080, 1920);
  }
  ~TestWorld() override { _world.SetInputSource(nullptr); }

  Engine::World& world() { return _world; }
  Engine::World* operator->() { return &_world; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _world.Step();
  }
  // Whole frames of 1/60 s covering the given game time.
  void RunFor(double seconds) { Step(static_cast<int>(std::llround(seconds * 60.0))); }
  // Steps until the condition holds; false if it did not within the limit.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60.0) {
    int frames = static_cast<int>(std::llround(maxSeconds * 60.0));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      _world.Step();
    }
    return done();
  }
  float time() const { return static_cast<float>(Engine::Clock::ToSeconds(_world.clock().time)); }
  int64_t frame() const { return _world.clock().frameCount; }

  Engine::GameObject& Create(const std::string& name = "Object") { return _world.CreateGameObject(name); }

  // Pointer and keys take effect at the next Step.
  void PointerDown(Engine::Vector2 p) { _events.push_back([p](Engine::InputState& s) { s.PressPointer(p); }); }
  void PointerMove(Engine::Vector2 p) { _events.push_back([p](Engine::InputState& s) { s.MovePointer(p); }); }
  void PointerUp() { _events.push_back([](Engine::InputState& s) { s.ReleasePointer(); }); }
  // Fingers of a touch screen; the first one down drives the pointer too.
  void TouchDown(int64_t finger, Engine::Vector2 p) {
    _events.push_back([finger, p](Engine::InputState& s) { s.PressTouch(finger, p); });
  }
  void TouchMove(int64_t finger, Engine::Vector2 p) {
    _events.push_back([finger, p](Engine::InputState& s) { s.MoveTouch(finger, p); });
  }
  void TouchUp(int64_t finger) { _events.push_back([finger](Engine::InputState& s) { s.ReleaseTouch(finger); }); }
  void KeyDown(Engine::KeyCode k) { _events.push_back([k](Engine::InputState& s) { s.PressKey(k); }); }
  void KeyUp(Engine::KeyCode k) { _events.push_back([k](Engine::InputState& s) { s.ReleaseKey(k); }); }

  void Poll(Engine::InputState& state) override {
    while (!_events.empty()) {
      _events.front()(state);
      _events.pop_front();
    }
  }

 private:
  Engine::World _world;
  std::deque<std::function<void(Engine::InputState&)>> _events;
};

}  // namespace Pitfray::Testing
