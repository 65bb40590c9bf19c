#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioTypes.h"

namespace Engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

// One oscillator through an envelope and a filter. A sound sums its layers; an instrument plays
// its layers at each note's pitch.
struct SynthLayer {
  Waveform waveform = Waveform::Sine;
  float frequency = 440.0f;    // Hz at the start; for an instrument, at the note played (times ratio)
  float ratio = 1.0f;          // instruments: the layer's pitch over the note's (octaves, detune)
  float frequencyEnd = 0.0f;   // Hz reached after sweepTime; 0 keeps the pitch
  float sweepTime = 0.0f;      // seconds; 0 sweeps over the whole gate
  float duty = 0.5f;           // square: the share of the period spent high
  float vibratoRate = 0.0f;    // Hz
  float vibratoDepth = 0.0f;   // semitones
  float fmRatio = 0.0f;        // phase modulator at frequency * fmRatio; 0 is none
  float fmIndex = 0.0f;        // modulation depth in radians at the start...
  float fmIndexEnd = -1.0f;    // ...and at the end (negative keeps fmIndex)
  float noise = 0.0f;          // 0..1: white noise mixed into the oscillator
  float attack = 0.002f;       // seconds
  float decay = 0.1f;          // seconds down to sustain
  float sustain = 0.0f;        // 0..1
  float duration = 0.2f;       // gate: seconds until the release starts
  float release = 0.05f;       // seconds
  FilterType filter = FilterType::None;
  float cutoff = 2000.0f;      // Hz at the start...
  float cutoffEnd = 0.0f;      // ...and at the end (0 keeps cutoff)
  float resonance = 0.707f;    // Q
  float tremoloRate = 0.0f;    // Hz
  float tremoloDepth = 0.0f;   // 0..1
  float drive = 0.0f;          // tanh saturation; 0 is clean
  float delay = 0.0f;          // seconds from the sound's start
  float gain = 1.0f;           // linear, relative to the other layers
  float pan = 0.0f;            // music only: -1..1
};

// An effect or interface sound, rendered once at load into a mono clip.
struct SoundDefinition {
  std::string name;
  AudioCategory category = AudioCategory::Effects;
  std::vector<SynthLayer> layers;
  float peakDb = -6.0f;          // the rendered clip is normalised to this peak (level matching)
  float pitchVariation = 0.0f;   // each play shifts the pitch by up to this fraction, either way
  bool loop = false;
  float loopLength = 0.0f;       // seconds; a loop renders this long, its seam cross-faded
  float loopCrossfade = 0.05f;   // seconds
};

// A synth patch that music tracks play notes on.
struct InstrumentDefinition {
  std::string name;
  std::vector<SynthLayer> layers;
  bool gateFromNote = true;  // held notes set the gate; otherwise each layer keeps its duration
};

struct EchoDefinition {
  float time = 0.0f;      // seconds; 0 is no echo
  float feedback = 0.3f;  // 0..0.95
  float mix = 0.25f;      // 0..1 of the echo added
  float spread = 0.0f;    // seconds the right channel's echo lags the left's
};

// One voice line of a piece: notes on a step grid. Tokens are separated by spaces and "|" is
// only for reading: a note ("C4", "F#3", "Bb2"), a chord ("C3+E3+G3"), "x" (the instrument at its
// own pitch) or "o" (the same, softer), "-" (hold the previous step's notes) and "." (rest).
struct NoteEvent {
  int step = 0;
  int length = 1;          // steps, holds included
  float frequency = 0.0f;  // Hz; 0 plays the instrument at its own pitch
  float velocity = 1.0f;
};

struct MusicTrack {
  std::string instrument;
  std::vector<NoteEvent> events;
  int steps = 0;  // grid length of the pattern
  float volume = 1.0f;
  float pan = 0.0f;
};

// A piece rendered at load into a stereo clip: a loop whose seam is exact (notes sounding past
// the end wrap to the start) or a one-shot sting.
struct MusicDefinition {
  std::string name;
  float tempo = 120.0f;  // beats per minute
  int stepsPerBeat = 4;
  int bars = 4;
  int beatsPerBar = 4;
  bool loop = true;
  float peakDb = -6.0f;
  float duck = 0.3f;     // stings: the loop's level while the sting plays
  EchoDefinition echo;
  std::vector<MusicTrack> tracks;
};

struct SoundBankDefinition {
  std::map<std::string, InstrumentDefinition> instruments;
  std::vector<SoundDefinition> sounds;
  std::vector<MusicDefinition> music;
};

}  // namespace Engine
