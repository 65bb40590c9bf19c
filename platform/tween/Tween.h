#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/tween/Easing.h"

namespace Engine {

class TweenManager;

enum class LoopType {
  Restart,      // every loop runs from the start value again
  Yoyo,         // every second loop runs backwards
  Incremental,  // every loop continues from where the last one ended
};

// A handle to a tween of its world's TweenManager. Copies are cheap and all name the same tween;
// once the tween is killed every handle reads inactive and its operations do nothing.
//
// A tween runs a float from a start to an end value through a setter, in scaled game time. A
// tween made or restarted during a frame first advances in the next frame, so a 0.3 s tween
// started at frame F lands on its end value at frame F + 18.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;   // not killed
  bool IsPlaying() const;  // active, not paused, not complete (its delay may still run)
  bool IsComplete() const;
  const std::string& id() const;  // empty once inactive
  const void* target() const;     // null when it has none or once inactive
  float Duration() const;
  float Delay() const;
  float Elapsed() const;  // seconds into the current loop
  int CompletedLoops() const;

  Tween& SetId(std::string id);
  // The tween dies with its target: when the object is destroyed it is killed without callbacks.
  Tween& SetTarget(const Object& target);
  // A key that is not an engine object; with a liveness the tween dies once it reads not alive.
  Tween& SetTarget(const void* key, std::shared_ptr<detail::Liveness> life = nullptr);
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // -1 loops forever; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Tweens are killed when they complete unless told otherwise; authored ones live on.
  Tween& SetAutoKill(bool autoKill);
  // Runs once, when the tween first starts after its delay (the start value is read then).
  Tween& OnStart(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  void Play();
  void Pause();
  // Back to the start (the start value is applied if the tween ever started) and playing.
  void Restart(bool includeDelay = true);
  // Back to the start and paused.
  void Rewind(bool includeDelay = true);
  // Jumps to the end value. Has no effect on a tween that loops forever, which has no end.
  void Complete(bool withCallbacks = false);
  // With `complete`, the tween is first completed, its callback included.
  void Kill(bool complete = false);

  bool operator==(const Tween& o) const {
    return _manager == o._manager && _index == o._index && _generation == o._generation;
  }

 private:
  friend class TweenManager;
  Tween(TweenManager* manager, uint32_t index, uint32_t generation)
      : _manager(manager), _index(index), _generation(generation) {}

  TweenManager* _manager = nullptr;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

}  // namespace Engine
