#pragma once
#include <string>

#include "app/content/UiLayoutContent.h"
#include "platform/engine/Math.h"

namespace Pitfray {

// One volume of the settings panel: its name and number over its slider.
struct VolumeRowLayout {
  UiText label;
  UiText value;
  UiBox slider;
};

// content/settingspanel.json: the layout of the settings panel (the pause menu and the main menu
// open it): a backdrop over whatever opened it and the panel on it, top to bottom the
// title, the music and effects volumes, the sound switch, the "Share analytics" switch and the
// way back. Its texts are in strings.json.
struct SettingsPanelContent {
  Engine::Color backdrop{0.0f, 0.0f, 0.0f, 0.7f};
  Engine::Color panelColor{0.1f, 0.11f, 0.15f, 1.0f};
  UiBox panel{{0.5f, 0.5f}, {0, -20}, {900, 1240}};
  UiText title{"", {{0.5f, 0.5f}, {0, 480}, {800, 140}}, 96};
  VolumeRowLayout music{{"", {{0.5f, 0.5f}, {-170, 320}, {460, 90}}, 60},
                        {"", {{0.5f, 0.5f}, {300, 320}, {160, 90}}, 60},
                        {{0.5f, 0.5f}, {0, 225}, {720, 56}}};
  VolumeRowLayout effects{{"", {{0.5f, 0.5f}, {-170, 110}, {460, 90}}, 60},
                          {"", {{0.5f, 0.5f}, {300, 110}, {160, 90}}, 60},
                          {{0.5f, 0.5f}, {0, 15}, {720, 56}}};
  Engine::Color trackColor{0.22f, 0.25f, 0.33f, 1.0f};
  Engine::Color fillColor{0.2f, 0.55f, 0.95f, 1.0f};
  Engine::Color handleColor{0.95f, 0.96f, 1.0f, 1.0f};
  Engine::Vector2 handleSize{70, 110};
  UiButton sound{"", {{0.5f, 0.5f}, {0, -170}, {640, 130}}, 52, {0.3f, 0.35f, 0.45f}};
  UiButton shareAnalytics{"", {{0.5f, 0.5f}, {0, -320}, {640, 130}}, 44, {0.3f, 0.35f, 0.45f}};
  UiButton back{"", {{0.5f, 0.5f}, {0, -490}, {400, 120}}, 56, {0.2f, 0.55f, 0.95f}};
};

// Throws ContentError naming the file, the field and the reason.
SettingsPanelContent LoadSettingsPanelContent(const std::string& dir);

}  // namespace Pitfray
