#pragma once
#include "app/content/SettingsPanelContent.h"
#include "app/content/StringsContent.h"
#include "platform/engine/GameObject.h"

namespace Engine {
class Button;
}

namespace Pitfray {

class AudioSettingsPanel;
class SettingsPanel;
namespace Analytics {
class ShareAnalyticsSwitch;
}

struct SettingsPanelParts {
  SettingsPanel* panel = nullptr;      // Open() shows it; its back button closes it
  Engine::GameObject* root = nullptr;  // the object `panel` sits on
  AudioSettingsPanel* audio = nullptr;
  Analytics::ShareAnalyticsSwitch* shareAnalytics = nullptr;
  Engine::Button* back = nullptr;
};

// The settings panel of content/settingspanel.json over the whole of `parent`: a backdrop, so
// nothing under it shows or takes a press, and the panel with the music and effects sliders, the
// sound switch and the "Share analytics" switch. It is built hidden and works on any canvas:
// `BuildSettingsPanel(canvas, ...).panel->Open()`; back closes it and fires `panel->onClosed`.
SettingsPanelParts BuildSettingsPanel(Engine::GameObject& parent, const SettingsPanelContent& content,
                                      const StringsContent& strings);

}  // namespace Pitfray
