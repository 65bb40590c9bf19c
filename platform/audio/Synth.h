#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRandom.h"
#include "platform/audio/SoundDefinition.h"

namespace Engine {

// Renders designer parameters into clips at load time. Deterministic: the noise of a sound is
// seeded from its name.
class Synth {
 public:
  // Frames the layer sounds for with the given gate (seconds; negative uses its duration),
  // its start delay not included.
  static size_t LayerFrames(const SynthLayer& layer, double gate);
  // Adds the layer into `out` (mono, `frames` long), pitched by `pitchScale`.
  static void RenderLayer(const SynthLayer& layer, double pitchScale, double gate, float gain, AudioRandom& random,
                          float* out, size_t frames);

  static AudioClip RenderSound(const SoundDefinition& sound);
  static AudioClip RenderMusic(const MusicDefinition& music,
                               const std::map<std::string, InstrumentDefinition>& instruments);

  // A piece renders in parts that may run at once: any range of one track's notes into stems,
  // which MixMusic sums in order, folds or tails, echoes and normalises. The same split gives
  // the same samples on every run, whatever thread rendered which part.
  struct MusicStems {
    size_t offset = 0;  // frame of the piece where the stems start
    std::vector<float> left, right;
  };
  static size_t MusicFrames(const MusicDefinition& music);
  static void RenderNotes(const MusicDefinition& music, size_t track, const InstrumentDefinition& instrument,
                          size_t firstEvent, size_t endEvent, MusicStems& into);
  static AudioClip MixMusic(const MusicDefinition& music, const std::vector<MusicStems>& stems);

  // Scales the clip so its highest sample is at `peakDb` dBFS; silence stays silence.
  static void Normalise(AudioClip& clip, float peakDb);
};

}  // namespace Engine
