#include "game/presentation/ScreenFadeSystem.h"

#include <utility>

#include "game/presentation/ScreenFadeUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Pitfray {

void ScreenFadeSystem::StartFade(std::function<void()> onFadeIn) const {
  if (!fadeUI) {
    // Without an overlay the scene change still has to happen.
    if (onFadeIn) onFadeIn();
    return;
  }
  ScreenFadeUI& ui = Engine::Instantiate(fadeUI, Engine::Vector3::zero(), Engine::Quaternion::identity());
  Engine::DontDestroyOnLoad(ui.gameObject());
  ui.FadeSequence(std::move(onFadeIn));
}

}  // namespace Pitfray
