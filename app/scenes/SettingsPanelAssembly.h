#pragma once
#include "app/content/SettingsPanelContent.h"
#include "app/content/StringsContent.h"
#include "platform/engine/GameObject.h"

namespace Engine {
class Button;
}

namespace Pitfray {

class AudioSettingsPanel;
namespace Analytics {
class ShareAnalyticsSwitch;
}

struct SettingsPanelParts {
  Engine::GameObject* root = nullptr;  // shown to open the panel
  AudioSettingsPanel* audio = nullptr;
  Analytics::ShareAnalyticsSwitch* shareAnalytics = nullptr;
  Engine::Button* back = nullptr;  // whoever opens the panel closes it on this
};

// The settings panel of content/settingspanel.json over the whole of `parent`: a backdrop, so
// nothing under it shows or takes a press, and the panel with the music and effects sliders, the
// sound switch and the "Share analytics" switch. It is built hidden; the pause menu opens it, and
// the main menu can.
SettingsPanelParts BuildSettingsPanel(Engine::GameObject& parent, const SettingsPanelContent& content,
                                      const StringsContent& strings);

}  // namespace Pitfray
