/*
 * Plays an element's show and hide tweens by name and switches its pointer input along with them
 * through a canvas group on the same object.
 */
#include "game/presentation/SimpleUITweener.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace Pitfray {

void SimpleUITweener::DoShowAnim() {
  SetTakesInput(true);
  DoCustomAnim(showAnim);
}

void SimpleUITweener::DoHideAnim() {
  // Input goes off before the tween starts, so the whole hide animation is covered.
  SetTakesInput(false);
  DoCustomAnim(hideAnim);
}

bool SimpleUITweener::takesInput() const {
  return Engine::CanvasGroup::AllowsInteraction(gameObject()) &&
         Engine::CanvasGroup::BlocksRaycasts(gameObject());
}

void SimpleUITweener::SetTakesInput(bool takes) {
  auto* group = gameObject().GetComponent<Engine::CanvasGroup>();
  if (!group) {
    // With no group there is nothing to switch back on, so one is added only at the first hide.
    if (takes) return;
    group = &gameObject().AddComponent<Engine::CanvasGroup>();
  }
  group->interactable = takes;
  group->blocksRaycasts = takes;
}

void SimpleUITweener::DoCustomAnim(std::string_view animId) {
  Engine::Tweens::Restart(Engine::TweenKey(gameObject()), animId, true);
}

void SimpleUITweener::CompleteShowAnim() {
  std::vector<Engine::Tween> tweens;
  Engine::Tweens::TweensOf(Engine::TweenKey(gameObject()), tweens);
  for (Engine::Tween& t : tweens)
    if (t.id() == showAnim) t.Complete(false);
}

}  // namespace Pitfray
