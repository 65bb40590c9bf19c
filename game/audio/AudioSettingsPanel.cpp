/*
 * Connects the sliders and the mute button to AudioSettings. A change runs from the control
 * through its handler into AudioSettings, and Show then redraws every control from the stored
 * values. The store is thus the single source of what the panel displays, and the panel itself
 * remembers only when it last played a sample click.
 */
#include "game/audio/AudioSettingsPanel.h"

#include <cmath>

#include "game/audio/AudioSettings.h"
#include "game/audio/SoundNames.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Pitfray {
namespace {

// Gives the slider the same scale as the stored volumes, so values pass between them unconverted.
void Configure(Engine::Slider* slider) {
  if (!slider) return;
  slider->minValue = 0;
  slider->maxValue = 100;
  slider->wholeNumbers = true;
}

int VolumeOf(const Engine::Slider& slider) {
  // Rounded, as a plain cast would cut a float just under 80 down to 79.
  return static_cast<int>(std::lround(slider.value()));
}

}  // namespace

void AudioSettingsPanel::Awake() {
  Configure(musicSlider.get());
  Configure(effectsSlider.get());
  if (Engine::Slider* s = musicSlider.get()) s->onValueChanged.AddListener(this, &AudioSettingsPanel::OnMusicChanged);
  if (Engine::Slider* s = effectsSlider.get())
    s->onValueChanged.AddListener(this, &AudioSettingsPanel::OnEffectsChanged);
  if (Engine::Button* b = muteButton.get()) b->onClick.AddListener(this, &AudioSettingsPanel::ToggleMute);
}

// Takes back each listener added in Awake, so that a control outliving the panel does not call
// into a destroyed object.
void AudioSettingsPanel::OnDestroy() {
  if (Engine::Slider* s = musicSlider.get())
    s->onValueChanged.RemoveListener(this, &AudioSettingsPanel::OnMusicChanged);
  if (Engine::Slider* s = effectsSlider.get())
    s->onValueChanged.RemoveListener(this, &AudioSettingsPanel::OnEffectsChanged);
  if (Engine::Button* b = muteButton.get()) b->onClick.RemoveListener(this, &AudioSettingsPanel::ToggleMute);
}

void AudioSettingsPanel::OnEnable() {
  // The store may have changed while the panel was closed (another panel, a reload).
  Show();
}

void AudioSettingsPanel::OnMusicChanged() {
  if (const Engine::Slider* s = musicSlider.get()) AudioSettings::SetMusicVolume(VolumeOf(*s));
  Show();
}

void AudioSettingsPanel::OnEffectsChanged() {
  if (const Engine::Slider* s = effectsSlider.get()) AudioSettings::SetEffectsVolume(VolumeOf(*s));
  Show();
  const float now = Engine::Time::unscaledTime();
  // Dragging can change the value many times a second, so the clicks are spaced out. With 0.12 s,
  // changes at 0, 0.05, 0.10 and 0.13 s click at 0 and 0.13. The far-past start value of
  // `_lastPreview` lets the first change click at once.
  if (now - _lastPreview >= previewInterval) {
    _lastPreview = now;
    Engine::Audio::Play(SoundNames::BUTTON_CLICK);
  }
}

void AudioSettingsPanel::ToggleMute() {
  AudioSettings::SetMuted(!AudioSettings::Muted());
  Show();
}

void AudioSettingsPanel::Show() {
  const int music = AudioSettings::MusicVolume(), effects = AudioSettings::EffectsVolume();
  // Set without notifying, because the change handlers call Show themselves: a notification from
  // here would run them again and store the value anew.
  if (Engine::Slider* s = musicSlider.get()) s->SetValueWithoutNotify(static_cast<float>(music));
  if (Engine::Slider* s = effectsSlider.get()) s->SetValueWithoutNotify(static_cast<float>(effects));
  if (Engine::Text* t = musicValue.get()) t->text = std::to_string(music);
  if (Engine::Text* t = effectsValue.get()) t->text = std::to_string(effects);
  if (Engine::Text* t = muteLabel.get()) t->text = soundText + (AudioSettings::Muted() ? offText : onText);
}

}  // namespace Pitfray
