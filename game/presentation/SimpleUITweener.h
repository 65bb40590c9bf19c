#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace Pitfray {

// A UI element that plays its authored tween animations by name.
class SimpleUITweener : public Engine::Component {
 public:
  std::string showAnim = "Show";
  std::string hideAnim = "Hide";

  void DoShowAnim();
  void DoHideAnim();
  // Restarts, start delay included, every tween of this element named `animId`.
  void DoCustomAnim(std::string_view animId);
  // Jumps the element's show tweens, playing or paused, to their end.
  void CompleteShowAnim();
};

}  // namespace Pitfray
