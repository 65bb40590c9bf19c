#pragma once
#include <string>

#include "app/content/UiLayoutContent.h"
#include "platform/engine/Math.h"

namespace Pitfray {

// content/pause.json: the desktop pause overlay, its title, its two buttons and the switch that
// lets the player stop (and resume) sharing analytics.
struct PauseContent {
  Engine::Color overlayColor{0.02f, 0.03f, 0.06f, 0.8f};
  UiText title{"Paused", {{0.5f, 0.5f}, {0, 300}, {1000, 200}}, 130};
  UiButton resume{"Resume", {{0.5f, 0.5f}, {0, 40}, {560, 150}}, 60, {0.2f, 0.55f, 0.95f}};
  UiButton quit{"Quit", {{0.5f, 0.5f}, {0, -160}, {560, 150}}, 60, {0.75f, 0.25f, 0.25f}};
  // Its text is followed by ": On" or ": Off".
  UiButton shareAnalytics{"Share analytics", {{0.5f, 0.5f}, {0, -360}, {560, 150}}, 44, {0.3f, 0.35f, 0.45f}};
};

// Throws ContentError naming the file, the field and the reason.
PauseContent LoadPauseContent(const std::string& dir);

}  // namespace Pitfray
