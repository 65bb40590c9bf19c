/*
 * Subscribes from Start to OnDestroy, not by enable and disable, and restarts the named animation
 * without reading the new value.
 */
#include "game/presentation/IntTweenListener.h"

#include "platform/tween/Tweens.h"

namespace Pitfray {

void IntTweenListener::Start() {
  variable.AddListener(this, &IntTweenListener::OnVariableChanged);
}

void IntTweenListener::OnDestroy() {
  variable.RemoveListener(this, &IntTweenListener::OnVariableChanged);
}

void IntTweenListener::OnVariableChanged() {
  Engine::Tweens::Restart(gameObject(), animationName, true);
}

}  // namespace Pitfray
