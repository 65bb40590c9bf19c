/*
 * Compares the shared variables with what was last shown on each late update, and touches the
 * label or the animations only on a difference.
 */
#include "app/scenes/BuildGateHint.h"

#include <algorithm>

#include "app/content/StringsContent.h"
#include "game/presentation/SimpleUITweener.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Pitfray {

void BuildGateHint::LateUpdate() {
  // Clamped because more traps than the minimum may stand: 3 built of 2 gives 0, not -1.
  const int left = std::max(0, minimumTraps.Value() - trapsBuilt.Value());
  const bool show = !gate.Value() && !waveStarted.Value() && left > 0;
  if (show && left != _shownLeft) {
    // Only when the count changes: no text is made frame after frame.
    if (Engine::Text* text = label.get()) text->text = left == 1 ? oneLeft : FormatCount(someLeft, left);
    // Kept while the hint is hidden, so showing it again with the same count leaves the text
    // alone.
    _shownLeft = left;
  }
  // Without this return the show animation and the pulse would start over each frame.
  if (show == _showing) return;
  _showing = show;
  if (SimpleUITweener* el = element.get()) show ? el->DoShowAnim() : el->DoHideAnim();
  if (show)
    Engine::Tweens::Restart(pulseAnim, true);
  else
    Engine::Tweens::Rewind(pulseAnim, true);
}

}  // namespace Pitfray
