/*
 * Forwards static calls to the TweenManager of the current world. Nothing is cached here: each
 * call looks the manager up again, so it follows a change of the current world, while tweens made
 * earlier stay with the manager that created them.
 */
#include "platform/tween/Tweens.h"

namespace Engine {

TweenManager& Tweens::manager() {
  return World::Current().GetModule<TweenManager>();
}

Tween Tweens::FromTo(float from, float to, float duration, std::function<void(float)> setter) {
  return manager().Create(from, to, duration, std::move(setter));
}

// The setter comes second here but last in Create, so the arguments are reordered on the way.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
  return manager().Create(std::move(getter), endValue, duration, std::move(setter));
}

Tween Tweens::Fade(const Object& target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                   float endAlpha, float duration) {
  Tween t = manager().Create(std::move(getAlpha), endAlpha, duration, std::move(setAlpha));
  // The target also makes the fade reachable by Kill(target) and TweensOf, which match on its key.
  t.SetTarget(target);
  return t;
}

int Tweens::Restart(TweenKey target, std::string_view id, bool includeDelay) {
  return manager().Restart(target, id, includeDelay);
}
int Tweens::Restart(std::string_view id, bool includeDelay) {
  return manager().Restart(id, includeDelay);
}
int Tweens::Complete(TweenKey target, std::string_view id, bool withCallbacks) {
  return manager().Complete(target, id, withCallbacks);
}
int Tweens::Complete(std::string_view id, bool withCallbacks) {
  return manager().Complete(id, withCallbacks);
}
int Tweens::Rewind(TweenKey target, std::string_view id, bool includeDelay) {
  return manager().Rewind(target, id, includeDelay);
}
int Tweens::Rewind(std::string_view id, bool includeDelay) {
  return manager().Rewind(id, includeDelay);
}
// With complete set, finite tweens jump to their end and run onComplete before they are killed,
// whereas Complete stays silent by default.
int Tweens::Kill(TweenKey target, bool complete) {
  return manager().Kill(target, complete);
}
int Tweens::Kill(std::string_view id, bool complete) {
  return manager().Kill(id, complete);
}
// The vector is not cleared first, so a reused one keeps its old handles.
void Tweens::TweensOf(TweenKey target, std::vector<Tween>& out) {
  manager().TweensOf(target, out);
}
int Tweens::PlayingCount() {
  return manager().PlayingCount();
}

}  // namespace Engine
