#pragma once
#include <cstddef>
#include <cstdint>

namespace Engine {

// The mix runs at one rate and layout everywhere: device, headless buffer and recordings.
inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

// Each category has its own volume. The settings panel has a music and an effects slider; the
// effects slider is meant to set interface sounds (clicks) too, which differ from effects in
// going on under the pause menu.
enum class AudioCategory : uint8_t { Music = 0, Effects = 1, Interface = 2 };
inline constexpr size_t kAudioCategoryCount = 3;

// Per play: volume 0..1 (scales the designer's level), pitch as a playback-rate ratio (2 is an
// octave up, shorter), pan -1 (left) .. 1 (right).
struct SoundParams {
  float volume = 1.0f;
  float pitch = 1.0f;
  float pan = 0.0f;
};

// Names a playing voice for Stop and SetParams. 0 is never a playing voice.
using SoundHandle = uint32_t;

const char* AudioCategoryName(AudioCategory category);

}  // namespace Engine
