#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace Pitfray {

// A UI element that plays its authored tween animations by name. From its hide animation on it
// takes no pointer input (a canvas group on it says so) until it is shown again: a panel that
// is still shrinking away must not answer a second, late tap.
class SimpleUITweener : public Engine::Component {
 public:
  std::string showAnim = "Show";
  std::string hideAnim = "Hide";

  void DoShowAnim();
  void DoHideAnim();
  bool takesInput() const;
  // Restarts, start delay included, every tween of this element named `animId`.
  void DoCustomAnim(std::string_view animId);
  // Jumps the element's show tweens, playing or paused, to their end.
  void CompleteShowAnim();

 private:
  void SetTakesInput(bool takes);
};

}  // namespace Pitfray
