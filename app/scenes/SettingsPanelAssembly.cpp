/*
 * Builds the settings panel as a tree of objects and wires the components that run it. The root
 * covers the parent with a backdrop and carries the SettingsPanel; the inner panel holds the
 * title, the volume rows and the buttons. Sliders, texts and buttons are made first and then
 * handed by pointer to the audio and analytics components. The caller gets the main parts back in
 * a struct.
 */
#include "app/scenes/SettingsPanelAssembly.h"

#include "app/scenes/FrameworkAssembly.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "game/analytics/ShareAnalyticsSwitch.h"
#include "game/audio/AudioSettingsPanel.h"
#include "game/presentation/SettingsPanel.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vars/Assets.h"

namespace Pitfray {

using Engine::GameObject;

namespace {

Engine::Slider& VolumeRow(GameObject& panel, const std::string& name, const std::string& label,
                          const VolumeRowLayout& row, const SettingsPanelContent& c, Engine::Text*& value) {
  // Copied because the layout is const; only the copy takes the wording.
  UiText text = row.label;
  text.text = label;
  TextElement(panel, name + "Label", text);
  // The number's text goes out through `value`, since the return value is already the slider.
  value = &TextElement(panel, name + "Value", row.value);
  return SliderBar(panel, name + "Slider", row.slider, c.trackColor, c.fillColor, c.handleColor,
                   c.handleSize);
}

Engine::Button& PanelButton(GameObject& panel, const char* name, const std::string& text, const UiButton& b) {
  return TextButton(panel, name, text, b.box, b.fontSize, b.color);
}

}  // namespace

SettingsPanelParts BuildSettingsPanel(GameObject& parent, const SettingsPanelContent& c,
                                      const StringsContent& strings) {
  // Its parts wake once all are wired, also when a screen builds it outside a scene load.
  Engine::World::ConstructionScope group(parent.world());
  SettingsPanelParts parts;
  GameObject& root = Child(parent, "SettingsPanel");
  Stretch(root);
  root.AddComponent<Engine::Image>().color = c.backdrop;
  parts.root = &root;
  GameObject& panel = Element(root, "Panel", c.panel);
  RoundedImage(panel, c.panelColor);
  UiText title = c.title;
  title.text = strings.settingsTitle;
  TextElement(panel, "Title", title);

  auto& audio = panel.AddComponent<AudioSettingsPanel>();
  Engine::Text* musicValue = nullptr;
  Engine::Text* effectsValue = nullptr;
  audio.musicSlider = &VolumeRow(panel, "Music", strings.settingsMusic, c.music, c, musicValue);
  audio.effectsSlider = &VolumeRow(panel, "Effects", strings.settingsEffects, c.effects, c, effectsValue);
  audio.musicValue = musicValue;
  audio.effectsValue = effectsValue;
  Engine::Button& sound = PanelButton(panel, "Sound", strings.settingsSound, c.sound);
  audio.muteButton = &sound;
  // PanelButton returns just the button, so its label is looked up among the button's children.
  audio.muteLabel = sound.gameObject().GetComponentInChildren<Engine::Text>();
  audio.soundText = strings.settingsSound;
  parts.audio = &audio;

  Engine::Button& share =
      PanelButton(panel, "ShareAnalytics", strings.settingsShareAnalytics, c.shareAnalytics);
  auto& shareSwitch = share.gameObject().AddComponent<Analytics::ShareAnalyticsSwitch>();
  shareSwitch.button = &share;
  shareSwitch.label = share.gameObject().GetComponentInChildren<Engine::Text>();
  shareSwitch.text = strings.settingsShareAnalytics;
  shareSwitch.gameAnalytics = &BindGameAnalytics(Engine::Assets::Instance());
  parts.shareAnalytics = &shareSwitch;

  parts.back = &PanelButton(panel, "Back", strings.settingsBack, c.back);
  // The component sits on the root, not on the inner panel, so its object includes the backdrop.
  parts.panel = &root.AddComponent<SettingsPanel>();
  parts.panel->backButton = parts.back;
  // The root is switched off before the construction scope ends at the return, so the panel is
  // already hidden by the time its parts may wake.
  root.SetActive(false);
  return parts;
}

}  // namespace Pitfray
