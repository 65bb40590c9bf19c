/*
 * Implements the handle to tweens whose state lives in TweenManager slots. Each public method
 * first asks the manager for the slot; when none comes back, getters return a neutral value and
 * setters just return the handle, so call chains still work on a killed tween. Setters write
 * straight into the slot, while restarting, completing and killing go through the manager.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"

namespace Engine {
namespace {
// Slots keep time in the Clock's integer units; callers of the handle see seconds.
float Seconds(int64_t units) {
  return static_cast<float>(Clock::ToSeconds(units));
}
// A shared static, because id() returns a reference that must outlive the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}
}  // namespace

// Every lookup also retires a tween whose target has died.
bool Tween::IsActive() const {
  return TweenManager::Find(*this) != nullptr;
}

bool Tween::IsPlaying() const {
  auto* s = TweenManager::Find(*this);
  if (!s) return false;
  // A completed tween reads as not playing whatever its playing flag says.
  return s->playing && !s->complete;
}

bool Tween::IsComplete() const {
  auto* s = TweenManager::Find(*this);
  if (!s) return false;
  return s->complete;
}

const std::string& Tween::id() const {
  auto* s = TweenManager::Find(*this);
  if (!s) return Empty();
  return s->id;
}

const void* Tween::target() const {
  auto* s = TweenManager::Find(*this);
  if (!s) return nullptr;
  return s->key;
}

float Tween::Duration() const {
  auto* s = TweenManager::Find(*this);
  if (!s) return 0;
  return Seconds(s->duration);
}

float Tween::Delay() const {
  auto* s = TweenManager::Find(*this);
  if (!s) return 0;
  return Seconds(s->delay);
}

float Tween::Elapsed() const {
  auto* s = TweenManager::Find(*this);
  if (!s) return 0;
  return Seconds(s->position);
}

int Tween::CompletedLoops() const {
  auto* s = TweenManager::Find(*this);
  if (!s) return 0;
  return s->completedLoops;
}

Tween& Tween::SetId(std::string id) {
  auto* s = TweenManager::Find(*this);
  if (!s) return *this;
  s->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  auto* s = TweenManager::Find(*this);
  if (!s) return *this;
  // The key is the address of the Object itself, and target() later returns it.
  s->key = &target;
  s->life = target.liveness();
  s->targetComponent = dynamic_cast<const Component*>(&target);
  // A component also records its game object; a target that is neither kind leaves both pointers
  // null.
  s->targetObject =
      s->targetComponent ? &s->targetComponent->gameObject() : dynamic_cast<const GameObject*>(&target);
  if (_manager->Dead(*s)) _manager->KillSlot(*s);  // a destroyed target takes the tween at once
  return *this;
}

Tween& Tween::SetTarget(const void* key, std::shared_ptr<detail::Liveness> life) {
  auto* s = TweenManager::Find(*this);
  if (!s) return *this;
  s->key = key;
  s->life = std::move(life);
  // Clears what an earlier object target left behind, since a plain key has no component or game
  // object.
  s->targetComponent = nullptr;
  s->targetObject = nullptr;
  if (_manager->Dead(*s)) _manager->KillSlot(*s);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  auto* s = TweenManager::Find(*this);
  if (!s) return *this;
  // A negative delay counts as none.
  s->delay = std::max<int64_t>(0, Clock::FromSeconds(seconds));
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  auto* s = TweenManager::Find(*this);
  if (!s) return *this;
  s->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  auto* s = TweenManager::Find(*this);
  if (!s) return *this;
  // Any negative count becomes -1, so -5 also loops forever.
  s->loops = loops < 0 ? -1 : std::max(1, loops);
  s->loopType = type;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  auto* s = TweenManager::Find(*this);
  if (!s) return *this;
  s->autoKill = autoKill;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  auto* s = TweenManager::Find(*this);
  if (!s) return *this;
  s->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  auto* s = TweenManager::Find(*this);
  if (!s) return *this;
  s->onComplete = std::move(fn);
  return *this;
}

void Tween::Play() {
  auto* s = TweenManager::Find(*this);
  if (!s) return;
  // A tween already running returns early and keeps its startFrame; a completed one needs Restart
  // to run again.
  if (s->complete || s->playing) return;
  s->playing = true;
  s->startFrame = _manager->Now();
}

void Tween::Pause() {
  auto* s = TweenManager::Find(*this);
  if (!s) return;
  s->playing = false;
}

void Tween::Restart(bool includeDelay) {
  auto* s = TweenManager::Find(*this);
  if (!s) return;
  // The last argument tells Restart from Rewind: true leaves the tween playing, false leaves it
  // paused.
  _manager->RestartSlot(*s, includeDelay, true);
}

void Tween::Rewind(bool includeDelay) {
  auto* s = TweenManager::Find(*this);
  if (!s) return;
  _manager->RestartSlot(*s, includeDelay, false);
}

void Tween::Complete(bool withCallbacks) {
  auto* s = TweenManager::Find(*this);
  if (!s) return;
  _manager->CompleteSlot(*s, withCallbacks);
}

void Tween::Kill(bool complete) {
  auto* s = TweenManager::Find(*this);
  if (!s) return;
  // Completion has to come before the kill, while there is still a tween to complete. One that
  // loops forever has no end to jump to and is simply killed.
  if (complete) _manager->CompleteSlot(*s, true);
  _manager->KillSlot(*s);
}

}  // namespace Engine
