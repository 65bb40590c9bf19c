#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioCommand.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/SoundBank.h"

namespace Engine {

// Mixes a fixed set of voices into interleaved stereo: per-category volume and pause, master
// volume and mute, music cross-fades and ducking under stings, and the limiter last. Owned by
// one thread at a time (the audio callback, or the game thread when headless); nothing in
// Apply or Render allocates.
class Mixer {
 public:
  static constexpr int kVoicesPerSound = 4;
  static constexpr size_t kBlockFrames = 64;  // gains ramp linearly across each block

  explicit Mixer(std::shared_ptr<const SoundBank> bank, size_t voices = 48);

  void Apply(const AudioCommand& command);
  void Render(float* out, size_t frames);

  // Voices of a clip that still count against its limit (not fading out after a steal).
  int PlayingVoices(int clip) const;
  int ActiveVoices() const;
  bool IsPlaying(SoundHandle handle) const;
  size_t voiceCount() const { return _voices.size(); }
  const Limiter& limiter() const { return _limiter; }

 private:
  struct Voice {
    bool active = false;
    bool releasing = false;  // stopped or replaced: fading out, no longer counted
    bool musicLoop = false;
    bool sting = false;
    int clip = -1;
    const AudioClip* data = nullptr;
    SoundHandle handle = 0;
    uint64_t serial = 0;
    AudioCategory category = AudioCategory::Effects;
    double position = 0;  // in clip frames
    double step = 1;
    float volume = 1, pan = 0;
    float fade = 1, fadeDelta = 0;  // envelope of fades, per frame
    float gainL = 0, gainR = 0;     // at the end of the last block
    bool fresh = true;              // no block rendered yet: starts at its gain, no ramp
  };

  Voice* Start(int clip, SoundHandle handle, float volume, float pitch, float pan);
  void FadeOut(Voice& v, float seconds);
  void RenderBlock(float* out, size_t frames);
  void MixVoice(Voice& v, float* out, size_t frames, float endL, float endR);

  std::shared_ptr<const SoundBank> _bank;
  std::vector<Voice> _voices;
  uint64_t _serial = 0;
  std::array<float, kAudioCategoryCount> _volume{1, 1, 1};
  std::array<bool, kAudioCategoryCount> _paused{};
  std::array<float, kAudioCategoryCount> _categoryGain{1, 1, 1};  // at the end of the last block
  float _master = 1, _masterGain = 1;
  bool _muted = false;
  float _duck = 1;
  Limiter _limiter;
};

}  // namespace Engine
