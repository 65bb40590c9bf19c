/*
 * Keeps tweens in reusable slots and drives them frame by frame. Create fills a slot and hands out
 * its index with a generation; Get turns that pair back into a slot and refuses it once the
 * generation has moved on. OnAnimate walks _order and passes the frame's time to Advance, which
 * spends the delay, starts the tween, counts loops and lets Apply work out the value for the
 * setter. User callables run with _callbackDepth raised, so a slot killed meanwhile goes stale at
 * once but is emptied only when the outermost call returns.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/engine/CallHook.h"
#include "platform/engine/GameObject.h"

namespace Engine {

TweenManager::TweenManager(World& world) : _world(world) {
  _free.reserve(64);
  _releaseLater.reserve(16);
  _order.reserve(64);
}

TweenManager::~TweenManager() = default;

int64_t TweenManager::Now() const {
  return _world.clock().frameCount;
}

// ---------------------------------------------------------------------------------------------
// Slots

Tween TweenManager::Allocate(float duration, std::function<void(float)> setter) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& s = _slots[index];
  // The generation outlives the reset: back at zero, handles from an earlier use of this slot
  // could match the new tween.
  uint32_t generation = s.generation;
  s = Slot{};
  s.index = index;
  s.generation = generation;
  s.inUse = true;
  s.setter = std::move(setter);
  s.duration = std::max<int64_t>(0, Clock::FromSeconds(duration));
  s.startFrame = Now();
  _order.push_back({index, generation});
  return Tween(this, index, generation);
}

Tween TweenManager::Create(float from, float to, float duration, std::function<void(float)> setter) {
  Tween t = Allocate(duration, std::move(setter));
  Slot& s = _slots[t._index];
  s.from = from;
  s.to = to;
  return t;
}

Tween TweenManager::Create(std::function<float()> getter, float to, float duration,
                           std::function<void(float)> setter) {
  Tween t = Allocate(duration, std::move(setter));
  Slot& s = _slots[t._index];
  s.getter = std::move(getter);
  s.to = to;
  return t;
}

// This lookup also reaps: a tween whose target is gone is killed on the way and reported as null.
// The const overload only hides such a tween.
TweenManager::Slot* TweenManager::Get(uint32_t index, uint32_t generation) {
  if (index >= _slots.size()) return nullptr;
  Slot& s = _slots[index];
  if (!s.inUse || s.generation != generation) return nullptr;
  if (Dead(s)) {
    KillSlot(s);
    return nullptr;
  }
  return &s;
}

const TweenManager::Slot* TweenManager::Get(uint32_t index, uint32_t generation) const {
  if (index >= _slots.size()) return nullptr;
  const Slot& s = _slots[index];
  if (!s.inUse || s.generation != generation || Dead(s)) return nullptr;
  return &s;
}

bool TweenManager::Dead(const Slot& s) const {
  // Liveness is tested first, because the raw target pointers below may be read only while the
  // object's memory still exists.
  if (s.life && !s.life->alive) return true;
  // Liveness turns false only when the object is freed; destroyed already counts as gone.
  if (s.targetComponent && s.targetComponent->isDestroyed()) return true;
  if (s.targetObject && s.targetObject->isDestroyed()) return true;
  return false;
}

// Raising the generation cuts off handles and _order entries immediately, even when Release has to
// wait. A second kill returns early, which Kill relies on when CompleteSlot has already
// auto-killed the tween.
void TweenManager::KillSlot(Slot& s) {
  if (!s.inUse) return;
  s.inUse = false;
  s.generation += 1;
  if (_callbackDepth > 0)
    _releaseLater.push_back(s.index);
  else
    Release(s.index);
}

void TweenManager::Release(uint32_t index) {
  Slot& s = _slots[index];
  s.getter = nullptr;
  s.setter = nullptr;
  s.onStart = nullptr;
  s.onComplete = nullptr;
  s.life.reset();
  s.key = nullptr;
  s.targetObject = nullptr;
  s.targetComponent = nullptr;
  _free.push_back(index);
}

// ---------------------------------------------------------------------------------------------
// Callbacks: nothing a callback does may pull the callable it runs from under it.

void TweenManager::Leave() {
  // Nested callbacks only lower the depth. The outermost one empties the slots, since a callable
  // further up the stack may belong to a tween killed deeper down.
  if (--_callbackDepth > 0 || _releaseLater.empty()) return;
  for (size_t i = 0; i < _releaseLater.size(); ++i) Release(_releaseLater[i]);
  _releaseLater.clear();
}

void TweenManager::Call(const std::function<void()>& fn) {
  if (!fn) return;
  ++_callbackDepth;
  CallHook("Tween", "unknown exception in a tween callback", fn);
  Leave();
}

void TweenManager::CallSetter(Slot& s, float value) {
  if (!s.setter) return;
  ++_callbackDepth;
  CallHook("Tween", "unknown exception in a tween setter", [&] { s.setter(value); });
  Leave();
}

// ---------------------------------------------------------------------------------------------
// Playback

void TweenManager::Startup(Slot& s, bool withCallbacks) {
  s.started = true;
  uint32_t generation = s.generation;
  if (s.getter) {
    // Seeded with the end value, so that without a reading the span is zero.
    float from = s.to;
    ++_callbackDepth;
    CallHook("Tween", "unknown exception in a tween getter", [&] { from = s.getter(); });
    Leave();
    // The getter may have killed this tween, and then the slot must not be written any more.
    if (!s.inUse || s.generation != generation) return;
    s.from = from;
  }
  if (withCallbacks) Call(s.onStart);
}

void TweenManager::Apply(Slot& s) {
  // A zero duration counts as full progress, which also avoids the division by zero.
  double p = s.duration > 0 ? static_cast<double>(s.position) / static_cast<double>(s.duration) : 1.0;
  // Odd Yoyo loops evaluate the easing at mirrored progress: a quarter into the second loop, p =
  // 0.25 becomes 0.75.
  bool backwards = s.loopType == LoopType::Yoyo && (s.completedLoops % 2) == 1;
  float eased = Easing::Evaluate(s.ease, static_cast<float>(backwards ? 1.0 - p : p));
  float span = s.to - s.from;
  // Each finished Incremental loop shifts the start by a whole span: from 0 to 10, two loops done
  // and eased at 0.5 gives 0 + 20 + 5 = 25.
  float base = s.loopType == LoopType::Incremental ? span * static_cast<float>(s.completedLoops) : 0.0f;
  CallSetter(s, s.from + base + span * eased);
}

void TweenManager::Advance(Slot& s, int64_t dt) {
  // The callables run from here may kill the tween, so its generation is remembered and compared
  // after them.
  const uint32_t generation = s.generation;
  auto alive = [&] { return s.inUse && s.generation == generation; };
  int64_t rest = dt;
  if (s.elapsedDelay < s.delay) {
    s.elapsedDelay += rest;
    if (s.elapsedDelay < s.delay) return;
    // Time beyond the delay goes into playback: a delay of 100 with 90 elapsed and a dt of 30
    // leaves a rest of 20.
    rest = s.elapsedDelay - s.delay;
    s.elapsedDelay = s.delay;
  }
  if (!s.started) {
    Startup(s, true);
    // onStart may have killed, paused or completed the tween; in each case this frame must not
    // move it.
    if (!alive() || !s.playing || s.complete) return;
  }
  const bool finite = s.loops > 0;
  bool done = false;
  // There is no length to step through: a finite tween jumps to its last loop and ends, an endless
  // one applies full progress on each advance and never completes.
  if (s.duration == 0) {
    if (finite) {
      s.completedLoops = s.loops - 1;
      done = true;
    }
  } else {
    s.position += rest;
    // One long frame can cross several loops. With duration 100, position 80 and rest 150, a tween
    // of three loops lands at position 30 of its last loop, while one of two loops stops at 100
    // and is done.
    while (s.position >= s.duration) {
      if (finite && s.completedLoops >= s.loops - 1) {
        s.position = s.duration;
        done = true;
        break;
      }
      s.position -= s.duration;
      s.completedLoops += 1;
    }
  }
  if (done) {
    // Set before the setter and onComplete run, so that a restart from either clears the flag
    // again and the checks below then skip the auto-kill.
    s.complete = true;
    s.playing = false;
  }
  Apply(s);
  if (!alive() || !done || !s.complete) return;
  Call(s.onComplete);
  if (alive() && s.complete && s.autoKill) KillSlot(s);
}

// The started flag is kept, so a replay reuses the start value already read and does not run
// onStart again. Without includeDelay the delay is marked as fully spent.
void TweenManager::RestartSlot(Slot& s, bool includeDelay, bool play) {
  s.elapsedDelay = includeDelay ? 0 : s.delay;
  s.completedLoops = 0;
  s.position = 0;
  s.complete = false;
  s.playing = play;
  s.startFrame = Now();
  // A tween that never started has not touched its value yet.
  if (s.started) Apply(s);
}

// An endless tween has no end to jump to and is left alone. The jump respects the loop type: a
// Yoyo tween of two loops ends in its backward loop, so at its start value. The getter and setter
// run even when withCallbacks is false.
void TweenManager::CompleteSlot(Slot& s, bool withCallbacks) {
  if (s.loops < 0 || s.complete) return;
  const uint32_t generation = s.generation;
  auto alive = [&] { return s.inUse && s.generation == generation; };
  if (!s.started) {
    Startup(s, withCallbacks);
    if (!alive()) return;
  }
  s.elapsedDelay = s.delay;
  s.completedLoops = s.loops - 1;
  s.position = s.duration;
  s.complete = true;
  s.playing = false;
  Apply(s);
  if (!alive() || !s.complete) return;
  if (withCallbacks) {
    Call(s.onComplete);
    if (!alive() || !s.complete) return;
  }
  if (s.autoKill) KillSlot(s);
}

void TweenManager::OnAnimate(float) {
  const int64_t dt = _world.clock().deltaTime;
  const int64_t now = Now();
  // The count is fixed up front, so tweens created by callbacks wait for a later frame. The entry
  // is copied because a push_back may move the vector's storage.
  for (size_t k = 0, n = _order.size(); k < n; ++k) {
    Entry e = _order[k];
    Slot* s = Get(e.index, e.generation);
    // A tween created or restarted during this frame sits it out, so it is not charged for time
    // that passed before it began.
    if (!s || !s->playing || s->complete || s->startFrame == now) continue;
    Advance(*s, dt);
  }
  // Entries are removed only after the loop, since removal shifts the indices that the loop, and
  // any ForEach called from a callback, counts on.
  std::erase_if(_order, [this](const Entry& e) {
    const Slot& s = _slots[e.index];
    return !s.inUse || s.generation != e.generation;
  });
}

void TweenManager::OnObjectDestroyed(GameObject& object) {
  for (size_t i = 0; i < _slots.size(); ++i) {
    Slot& s = _slots[i];
    if (s.inUse && s.targetObject == &object) KillSlot(s);
  }
}

// ---------------------------------------------------------------------------------------------
// Bulk operations

template <class Pred, class Op>
int TweenManager::ForEach(Pred pred, Op op) {
  // Counts matches rather than effects: Complete on an endless tween changes nothing but still
  // adds one.
  int count = 0;
  for (size_t k = 0, n = _order.size(); k < n; ++k) {
    Entry e = _order[k];
    Slot* s = Get(e.index, e.generation);
    if (!s || !pred(*s)) continue;
    ++count;
    op(*s);
  }
  return count;
}

int TweenManager::Restart(TweenKey target, std::string_view id, bool includeDelay) {
  if (id.empty()) return 0;
  return ForEach([&](const Slot& s) { return s.key == target.key && s.id == id; },
                 [&](Slot& s) { RestartSlot(s, includeDelay, true); });
}

int TweenManager::Restart(std::string_view id, bool includeDelay) {
  if (id.empty()) return 0;
  return ForEach([&](const Slot& s) { return s.id == id; },
                 [&](Slot& s) { RestartSlot(s, includeDelay, true); });
}

int TweenManager::Complete(TweenKey target, std::string_view id, bool withCallbacks) {
  if (id.empty()) return 0;
  return ForEach([&](const Slot& s) { return s.key == target.key && s.id == id; },
                 [&](Slot& s) { CompleteSlot(s, withCallbacks); });
}

int TweenManager::Complete(std::string_view id, bool withCallbacks) {
  if (id.empty()) return 0;
  return ForEach([&](const Slot& s) { return s.id == id; }, [&](Slot& s) { CompleteSlot(s, withCallbacks); });
}

int TweenManager::Rewind(TweenKey target, std::string_view id, bool includeDelay) {
  if (id.empty()) return 0;
  return ForEach([&](const Slot& s) { return s.key == target.key && s.id == id; },
                 [&](Slot& s) { RestartSlot(s, includeDelay, false); });
}

int TweenManager::Rewind(std::string_view id, bool includeDelay) {
  if (id.empty()) return 0;
  return ForEach([&](const Slot& s) { return s.id == id; },
                 [&](Slot& s) { RestartSlot(s, includeDelay, false); });
}

int TweenManager::Kill(TweenKey target, bool complete) {
  // Tweens without a target carry a null key, so a null key must match nothing instead of all of
  // them.
  return ForEach([&](const Slot& s) { return target.key && s.key == target.key; },
                 [&](Slot& s) {
                   if (complete) CompleteSlot(s, true);
                   KillSlot(s);
                 });
}

int TweenManager::Kill(std::string_view id, bool complete) {
  if (id.empty()) return 0;
  return ForEach([&](const Slot& s) { return s.id == id; },
                 [&](Slot& s) {
                   if (complete) CompleteSlot(s, true);
                   KillSlot(s);
                 });
}

void TweenManager::TweensOf(TweenKey target, std::vector<Tween>& out) const {
  if (!target.key) return;
  for (const Entry& e : _order) {
    const Slot* s = Get(e.index, e.generation);
    if (s && s->key == target.key)
      out.push_back(Tween(const_cast<TweenManager*>(this), e.index, e.generation));
  }
}

void TweenManager::TweensWithId(std::string_view id, std::vector<Tween>& out) const {
  if (id.empty()) return;
  for (const Entry& e : _order) {
    const Slot* s = Get(e.index, e.generation);
    if (s && s->id == id) out.push_back(Tween(const_cast<TweenManager*>(this), e.index, e.generation));
  }
}

// Includes paused tweens and finished ones that are not auto-killed.
int TweenManager::ActiveCount() const {
  int n = 0;
  for (const Entry& e : _order)
    if (Get(e.index, e.generation)) ++n;
  return n;
}

// A tween still waiting out its delay counts as playing.
int TweenManager::PlayingCount() const {
  int n = 0;
  for (const Entry& e : _order)
    if (const Slot* s = Get(e.index, e.generation); s && s->playing && !s->complete) ++n;
  return n;
}

}  // namespace Engine
