#pragma once

namespace Pitfray {

// The player's sound settings. They live in the preference store, not the save game: volumes
// 0..100 under "MusicVolume" and "EffectsVolume", and "AudioMuted" 0 or 1. Every change is
// stored and heard at once; Apply puts what is stored into the audio at start-up. The effects
// volume also sets the interface sounds (clicks).
class AudioSettings {
 public:
  static constexpr const char* MUSIC_VOLUME = "MusicVolume";
  static constexpr const char* EFFECTS_VOLUME = "EffectsVolume";
  static constexpr const char* AUDIO_MUTED = "AudioMuted";
  // Music sits under the effects until the player says otherwise.
  static constexpr int DEFAULT_MUSIC_VOLUME = 80;
  static constexpr int DEFAULT_EFFECTS_VOLUME = 100;

  // What is stored, held to 0..100; the defaults when nothing is.
  static int MusicVolume();
  static int EffectsVolume();
  static bool Muted();

  static void SetMusicVolume(int volume);
  static void SetEffectsVolume(int volume);
  static void SetMuted(bool muted);
  static void Apply();

  // The mixer's gain for a volume: squared, so the slider's middle sounds about half as loud
  // rather than barely quieter.
  static float Gain(int volume);
};

}  // namespace Pitfray
