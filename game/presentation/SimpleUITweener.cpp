#include "game/presentation/SimpleUITweener.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Pitfray {

void SimpleUITweener::DoShowAnim() {
  DoCustomAnim(showAnim);
}

void SimpleUITweener::DoHideAnim() {
  DoCustomAnim(hideAnim);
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
