#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace Pitfray {

// The sound part of the settings panel: the music and effects sliders (0..100) with their
// numbers, and the switch that mutes everything ("Sound: On" / "Sound: Off"). It shows what the
// preference store holds whenever it opens, and stores and applies each change at once. Moving
// the effects slider clicks at the new level, so the player hears it under a paused game.
class AudioSettingsPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::Slider> musicSlider;
  Engine::Ref<Engine::Slider> effectsSlider;
  Engine::Ref<Engine::Text> musicValue;
  Engine::Ref<Engine::Text> effectsValue;
  Engine::Ref<Engine::Button> muteButton;
  Engine::Ref<Engine::Text> muteLabel;
  std::string soundText = "Sound";
  std::string onText = ": On";
  std::string offText = ": Off";
  float previewInterval = 0.12f;  // real seconds between the effects slider's sample clicks

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnMusicChanged();
  void OnEffectsChanged();
  void ToggleMute();
  void Show();

  float _lastPreview = -1.0e9f;
};

}  // namespace Pitfray
