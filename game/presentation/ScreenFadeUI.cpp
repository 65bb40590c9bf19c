/*
 * Fades the overlay's alpha to 1, runs the callback, then fades back to 0 and destroys its own
 * object, each step starting from the completion of the one before.
 */
#include "game/presentation/ScreenFadeUI.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Pitfray {

void ScreenFadeUI::FadeSequence(std::function<void()> onFadeIn) {
  if (overlay) overlay->color.a = 0.0f;
  FadeOverlay(1.0f, fadeInDuration, [this, onFadeIn = std::move(onFadeIn)] {
    // Runs before the second fade starts, so a scene change made here happens while the overlay is
    // opaque.
    if (onFadeIn) onFadeIn();
    FadeOverlay(0.0f, fadeOutDuration, [this] { Engine::Destroy(gameObject()); });
  });
}

void ScreenFadeUI::FadeOverlay(float alpha, float duration, std::function<void()> onComplete) {
  if (!overlay) {
    // Nothing to show: the sequence still runs its steps, at once.
    onComplete();
    return;
  }
  Engine::Image* image = overlay.get();
  Engine::Tweens::Fade(
      *image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha, duration)
      .SetEase(tweenEase)
      .OnComplete(std::move(onComplete));
}

}  // namespace Pitfray
