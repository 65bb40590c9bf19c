/*
 * Plays the configured sound whenever the button is clicked, from Awake until the component is
 * destroyed.
 */
#include "game/audio/ButtonSound.h"

#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"

namespace Pitfray {

void ButtonSound::Awake() {
  if (Engine::Button* b = button.get()) b->onClick.AddListener(this, &ButtonSound::OnClick);
}

void ButtonSound::OnDestroy() {
  if (Engine::Button* b = button.get()) b->onClick.RemoveListener(this, &ButtonSound::OnClick);
}

void ButtonSound::OnClick() {
  // The name is read at each click, so a changed `sound` counts from the next one.
  Engine::Audio::Play(sound);
}

}  // namespace Pitfray
