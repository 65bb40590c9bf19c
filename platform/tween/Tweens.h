#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace Engine {

// The tweening facility of the current world, as game code calls it.
class Tweens {
 public:
  static TweenManager& manager();

  // A float from `from` to `to` through `setter`.
  static Tween FromTo(float from, float to, float duration, std::function<void(float)> setter);
  // A float from whatever `getter` reads when the tween starts (after its delay) to `endValue`.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  float duration);
  // An alpha fade that belongs to `target` (an image, say) and dies with it.
  static Tween Fade(const Object& target, std::function<float()> getAlpha,
                    std::function<void(float)> setAlpha, float endAlpha, float duration);

  // Rewound and played from the start; with `includeDelay` the start delay runs again.
  static int Restart(TweenKey target, std::string_view id, bool includeDelay = true);
  static int Restart(std::string_view id, bool includeDelay = true);
  static int Complete(TweenKey target, std::string_view id, bool withCallbacks = false);
  static int Complete(std::string_view id, bool withCallbacks = false);
  static int Rewind(TweenKey target, std::string_view id, bool includeDelay = true);
  static int Rewind(std::string_view id, bool includeDelay = true);
  static int Kill(TweenKey target, bool complete = false);
  static int Kill(std::string_view id, bool complete = false);
  static void TweensOf(TweenKey target, std::vector<Tween>& out);
  static int PlayingCount();
};

}  // namespace Engine
