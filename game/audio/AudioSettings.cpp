/*
 * Keeps the player's volumes and mute flag in the preference store and passes them to the audio
 * engine. Setters write the store first and the mixer second; Apply goes from the store to the
 * mixer. The store holds the slider's 0..100, and only Gain turns that into what the mixer gets.
 */
#include "game/audio/AudioSettings.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Pitfray {
namespace {

// Held to the range on reading too, because the store may contain anything: a stored 250 reads as
// 100.
int Stored(const char* key, int fallback) {
  return std::clamp(Engine::PlayerPrefs::GetInt(key, fallback), 0, 100);
}

}  // namespace

int AudioSettings::MusicVolume() {
  return Stored(MUSIC_VOLUME, DEFAULT_MUSIC_VOLUME);
}

int AudioSettings::EffectsVolume() {
  return Stored(EFFECTS_VOLUME, DEFAULT_EFFECTS_VOLUME);
}

bool AudioSettings::Muted() {
  return Engine::PlayerPrefs::GetInt(AUDIO_MUTED, 0) != 0;
}

// Volume 50 gives 0.5 * 0.5 = 0.25, while 0 and 100 stay at 0 and 1.
float AudioSettings::Gain(int volume) {
  const float v = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
  return v * v;
}

void AudioSettings::SetMusicVolume(int volume) {
  // Limited before both uses, so that store and mixer agree: 120 is stored as 100 and played at
  // gain 1.
  volume = std::clamp(volume, 0, 100);
  Engine::PlayerPrefs::SetInt(MUSIC_VOLUME, volume);
  Engine::Audio::SetVolume(Engine::AudioCategory::Music, Gain(volume));
}

void AudioSettings::SetEffectsVolume(int volume) {
  volume = std::clamp(volume, 0, 100);
  Engine::PlayerPrefs::SetInt(EFFECTS_VOLUME, volume);
  Engine::Audio::SetVolume(Engine::AudioCategory::Effects, Gain(volume));
  Engine::Audio::SetVolume(Engine::AudioCategory::Interface, Gain(volume));
}

// Leaves the volumes untouched, so unmuting brings back the earlier levels.
void AudioSettings::SetMuted(bool muted) {
  Engine::PlayerPrefs::SetInt(AUDIO_MUTED, muted ? 1 : 0);
  Engine::Audio::SetMuted(muted);
}

void AudioSettings::Apply() {
  Engine::Audio::SetVolume(Engine::AudioCategory::Music, Gain(MusicVolume()));
  Engine::Audio::SetVolume(Engine::AudioCategory::Effects, Gain(EffectsVolume()));
  Engine::Audio::SetVolume(Engine::AudioCategory::Interface, Gain(EffectsVolume()));
  Engine::Audio::SetMuted(Muted());
}

}  // namespace Pitfray
