#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"
#include "platform/tween/Tween.h"

namespace Engine {

// What a tween belongs to, for lookups: an engine object or any key given to SetTarget.
struct TweenKey {
  const void* key;
  TweenKey(const Object& object) : key(&object) {}
  explicit TweenKey(const void* k) : key(k) {}
};

// The world's tweens. They advance in the animation step of the frame (after routines), by the
// frame's scaled time. Slots are reused, so a steady state of tweens allocates nothing per frame.
//
// Bulk operations act in creation order. An empty id matches no tween. Callbacks run inside the
// manager and may create, restart or kill tweens and destroy objects.
class TweenManager final : public WorldModule {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;

  Tween Create(float from, float to, float duration, std::function<void(float)> setter);
  // The start value is read from `getter` when the tween starts, after its delay.
  Tween Create(std::function<float()> getter, float to, float duration, std::function<void(float)> setter);

  int Restart(TweenKey target, std::string_view id, bool includeDelay = true);
  int Restart(std::string_view id, bool includeDelay = true);
  int Complete(TweenKey target, std::string_view id, bool withCallbacks = false);
  int Complete(std::string_view id, bool withCallbacks = false);
  int Rewind(TweenKey target, std::string_view id, bool includeDelay = true);
  int Rewind(std::string_view id, bool includeDelay = true);
  int Kill(TweenKey target, bool complete = false);
  int Kill(std::string_view id, bool complete = false);
  // Appends the live tweens of the target, playing or paused, in creation order.
  void TweensOf(TweenKey target, std::vector<Tween>& out) const;
  void TweensWithId(std::string_view id, std::vector<Tween>& out) const;
  int ActiveCount() const;
  int PlayingCount() const;

  void OnAnimate(float deltaTime) override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  friend class Tween;

  struct Slot {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool inUse = false;
    std::string id;
    const void* key = nullptr;
    const GameObject* targetObject = nullptr;  // the object the target lives on
    const Component* targetComponent = nullptr;
    std::shared_ptr<detail::Liveness> life;
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    float from = 0, to = 1;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int completedLoops = 0;
    int64_t duration = 0;  // clock units
    int64_t delay = 0;
    int64_t elapsedDelay = 0;
    int64_t position = 0;  // within the current loop
    int64_t startFrame = 0;
    bool playing = true;
    bool complete = false;
    bool started = false;
    bool autoKill = true;
  };
  struct Entry {
    uint32_t index;
    uint32_t generation;
  };

  static Slot* Find(const Tween& t) {
    return t._manager ? t._manager->Get(t._index, t._generation) : nullptr;
  }
  Tween Allocate(float duration, std::function<void(float)> setter);
  Slot* Get(uint32_t index, uint32_t generation);
  const Slot* Get(uint32_t index, uint32_t generation) const;
  bool Dead(const Slot& s) const;
  template <class Pred, class Op>
  int ForEach(Pred pred, Op op);

  void Advance(Slot& s, int64_t dt);
  void Startup(Slot& s, bool withCallbacks);
  void Apply(Slot& s);
  void RestartSlot(Slot& s, bool includeDelay, bool play);
  void CompleteSlot(Slot& s, bool withCallbacks);
  void KillSlot(Slot& s);
  void Release(uint32_t index);
  void Leave();
  void Call(const std::function<void()>& fn);
  void CallSetter(Slot& s, float value);
  int64_t Now() const;

  World& _world;
  std::deque<Slot> _slots;  // stable addresses: a running callback is never moved
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _releaseLater;  // killed inside a callback; their callables may be running
  std::vector<Entry> _order;            // creation order; stale entries are dropped each frame
  int _callbackDepth = 0;
};

}  // namespace Engine
