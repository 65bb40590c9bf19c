#pragma once
#include <string>

#include "app/content/UiLayoutContent.h"
#include "platform/engine/Math.h"

namespace Pitfray {

// Asked once when Quit is pressed: a backdrop over the whole menu and a panel on it with the
// question and two buttons.
struct QuitQuestionLayout {
  Engine::Color backdrop{0.0f, 0.0f, 0.0f, 0.7f};  // over the whole menu
  Engine::Color panelColor{0.1f, 0.11f, 0.15f, 1.0f};
  UiBox panel{{0.5f, 0.5f}, {0, -60}, {820, 520}};
  UiText question{"", {{0.5f, 0.5f}, {0, 130}, {760, 120}}, 64};
  UiButton yes{"", {{0.5f, 0.5f}, {-180, -110}, {300, 140}}, 56, {0.75f, 0.25f, 0.25f}};
  UiButton no{"", {{0.5f, 0.5f}, {180, -110}, {300, 140}}, 56, {0.2f, 0.55f, 0.95f}};
};

// content/pause.json: the desktop pause overlay, its title and its column of buttons (resume,
// restart, settings, quit), top to
// bottom from `columnTop` (canvas units above the middle), `columnGap` apart. A button keeps its
// size and colour; the column places it.
struct PauseContent {
  Engine::Color overlayColor{0.02f, 0.03f, 0.06f, 0.8f};
  UiText title{"Paused", {{0.5f, 0.5f}, {0, 420}, {1000, 200}}, 130};
  float columnTop = 250, columnGap = 36;
  UiButton resume{"Resume", {{0.5f, 0.5f}, {0, 0}, {560, 150}}, 60, {0.2f, 0.55f, 0.95f}};
  UiButton restart{"", {{0.5f, 0.5f}, {0, 0}, {560, 150}}, 60, {0.36f, 0.4f, 0.5f}};
  UiButton quit{"Quit", {{0.5f, 0.5f}, {0, 0}, {560, 150}}, 60, {0.75f, 0.25f, 0.25f}};
  // Opens the settings panel (volumes, sound, sharing analytics).
  UiButton settings{"Settings", {{0.5f, 0.5f}, {0, 0}, {560, 150}}, 60, {0.3f, 0.35f, 0.45f}};
  QuitQuestionLayout quitQuestion;
};

// Throws ContentError naming the file, the field and the reason.
PauseContent LoadPauseContent(const std::string& dir);

}  // namespace Pitfray
