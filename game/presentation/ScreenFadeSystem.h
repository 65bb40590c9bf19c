#pragma once
#include <functional>

#include "platform/engine/Template.h"

namespace Pitfray {

class ScreenFadeUI;

// The fade between scenes (a settings asset): each StartFade makes its own overlay.
struct ScreenFadeSystem {
  Engine::Template<ScreenFadeUI> fadeUI;

  // Covers the screen, runs `onFadeIn` (may be empty) while it is covered, uncovers it.
  void StartFade(std::function<void()> onFadeIn = {}) const;
};

}  // namespace Pitfray
