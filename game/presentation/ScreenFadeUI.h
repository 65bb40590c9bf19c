#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Easing.h"

namespace Engine {
class Image;
}

namespace Pitfray {

// A full-screen overlay that covers the screen, runs a callback while covered, uncovers it
// and removes itself. It survives scene changes, so the uncovering plays over the next scene.
class ScreenFadeUI : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> overlay;
  float fadeInDuration = 0.3f;
  float fadeOutDuration = 0.3f;
  Engine::Ease tweenEase = Engine::Ease::OutQuad;

  void FadeSequence(std::function<void()> onFadeIn);

 private:
  void FadeOverlay(float alpha, float duration, std::function<void()> onComplete);
};

}  // namespace Pitfray
