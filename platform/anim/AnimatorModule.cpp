/*
 * Keeps a list of animators and advances them once per animation step. Animators can leave while
 * the list is being walked, so Remove then only blanks the entry, and OnAnimate drops the blanks
 * afterwards.
 */
#include "platform/anim/AnimatorModule.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace Engine {

void AnimatorModule::Add(Animator& animator) {
  if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end())
    _animators.push_back(&animator);
}

void AnimatorModule::Remove(Animator& animator) {
  auto it = std::find(_animators.begin(), _animators.end(), &animator);
  if (it == _animators.end()) return;
  if (_stepping)
    *it = nullptr;
  else
    _animators.erase(it);
}

size_t AnimatorModule::count() const {
  return static_cast<size_t>(
      std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

void AnimatorModule::OnAnimate(float deltaTime) {
  const float presentation = static_cast<float>(Clock::ToSeconds(_world.clock().presentationDelta));
  _stepping = true;
  // The size is read once, so animators appended during the loop wait for the next step. Indexing
  // stays valid when push_back reallocates the list.
  for (size_t i = 0, n = _animators.size(); i < n; ++i)
    if (Animator* a = _animators[i])
      a->Advance(a->updateMode == Animator::UpdateMode::Presentation ? presentation : deltaTime);
  _stepping = false;
  std::erase(_animators, nullptr);
}

}  // namespace Engine
