#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioTypes.h"

namespace Engine {

// Rendered samples at the mix rate: mono (effects) or interleaved stereo (music).
struct AudioClip {
  std::string name;
  AudioCategory category = AudioCategory::Effects;
  int channels = 1;
  bool loop = false;
  bool sting = false;           // a music one-shot that ducks the music loop while it plays
  float duck = 1.0f;            // stings: the loop's level meanwhile
  float pitchVariation = 0.0f;  // fraction either way, drawn per play
  std::vector<float> samples;

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double seconds() const { return static_cast<double>(frames()) / kAudioSampleRate; }
};

}  // namespace Engine
