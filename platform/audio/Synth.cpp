#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

constexpr double kRate = kAudioSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Band-limiting correction for a step in a naive waveform (polyBLEP): removes most aliasing of
// square and saw at the high pitches that pickups and alarms use.
double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

// An envelope segment that starts fast and settles, as a struck or plucked thing does;
// 1 at x = 0, 0 at x = 1.
double Settle(double x) {
  constexpr double k = 4.0;
  static const double floor = std::exp(-k);
  return (std::exp(-k * x) - floor) / (1.0 - floor);
}

// The level of the ADSR at time t (seconds) for a gate of `gate` seconds.
double Envelope(const SynthLayer& l, double t, double gate) {
  auto held = [&](double at) {
    if (at < l.attack) return l.attack > 0 ? at / l.attack : 1.0;
    double d = at - l.attack;
    if (d < l.decay) return l.sustain + (1.0 - l.sustain) * Settle(d / l.decay);
    return static_cast<double>(l.sustain);
  };
  if (t < gate) return held(t);
  if (l.release <= 0) return 0;
  double r = (t - gate) / l.release;
  if (r >= 1) return 0;
  return held(gate) * Settle(r);
}

// Zavalishin's state-variable filter (trapezoidal): stable under fast cutoff sweeps.
struct Svf {
  double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void Set(double cutoff, double q) {
    cutoff = std::clamp(cutoff, 10.0, kRate * 0.45);
    double g = std::tan(std::numbers::pi * cutoff / kRate);
    k = 1.0 / std::max(q, 0.05);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double Run(double v0, FilterType type) {
    double v3 = v0 - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (type) {
      case FilterType::LowPass: return v2;
      case FilterType::HighPass: return v0 - k * v1 - v2;
      case FilterType::BandPass: return v1;
      case FilterType::None: break;
    }
    return v0;
  }
};

void PanGains(float pan, float& left, float& right) {
  double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
  left = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
  right = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
  // Centre keeps unity in both channels; a hard pan gives at most unity on its side.
  left = std::min(left, 1.0f);
  right = std::min(right, 1.0f);
}

}  // namespace

size_t Synth::LayerFrames(const SynthLayer& layer, double gate) {
  if (gate < 0) gate = layer.duration;
  return static_cast<size_t>(std::lround((gate + layer.release) * kRate));
}

void Synth::RenderLayer(const SynthLayer& l, double pitchScale, double gate, float gain, AudioRandom& random,
                        float* out, size_t frames) {
  if (gate < 0) gate = l.duration;
  const size_t length = std::min(frames, LayerFrames(l, gate));
  const double f0 = l.frequency * pitchScale;
  const double f1 = (l.frequencyEnd > 0 ? l.frequencyEnd : l.frequency) * pitchScale;
  const double sweepSeconds = l.sweepTime > 0 ? l.sweepTime : std::max(gate, 1e-3);
  const double sweepPerFrame = std::pow(f1 / f0, 1.0 / (sweepSeconds * kRate));
  const size_t sweepFrames = static_cast<size_t>(sweepSeconds * kRate);
  const double totalSeconds = std::max(static_cast<double>(length) / kRate, 1e-3);
  const double c0 = l.cutoff;
  const double c1 = l.cutoffEnd > 0 ? l.cutoffEnd : l.cutoff;
  const double fmEnd = l.fmIndexEnd >= 0 ? l.fmIndexEnd : l.fmIndex;

  Svf svf;
  double freq = f0, phase = 0, modPhase = 0, noisePhase = 0;
  double held = random.Bipolar();
  const double driveNorm = l.drive > 0 ? 1.0 / std::tanh(l.drive) : 1.0;
  // Envelope, vibrato, tremolo, FM depth and cutoff move slowly: they are worked out every
  // kControl frames and the level is interpolated in between, which keeps load time short.
  constexpr size_t kControl = 16;
  auto levelAt = [&](double t) {
    double level = Envelope(l, t, gate);
    if (l.tremoloDepth > 0) level *= 1.0 - l.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * l.tremoloRate * t));
    return level;
  };
  double nextLevel = levelAt(0);
  for (size_t block = 0; block < length; block += kControl) {
    const size_t n = std::min(kControl, length - block);
    const double t = static_cast<double>(block) / kRate;
    const double x = t / totalSeconds;
    const double level0 = nextLevel;
    nextLevel = levelAt(static_cast<double>(block + n) / kRate);
    const double levelStep = (nextLevel - level0) / static_cast<double>(n);
    if (l.filter != FilterType::None) svf.Set(c0 * std::pow(c1 / c0, x), l.resonance);
    const double vibrato =
        l.vibratoDepth > 0 ? std::exp2(l.vibratoDepth / 12.0 * std::sin(kTwoPi * l.vibratoRate * t)) : 1.0;
    const double index = l.fmIndex + (fmEnd - l.fmIndex) * x;
    const float g = gain * l.gain;

    // Stage by stage over the block, each loop free of the others' branches.
    double v[kControl];
    double pm[kControl] = {};
    double dts[kControl];
    for (size_t j = 0; j < n; ++j) {
      const double f = freq * vibrato;
      dts[j] = std::min(f / kRate, 0.5);
      if (block + j < sweepFrames) freq *= sweepPerFrame;
    }
    if (l.fmRatio > 0) {
      for (size_t j = 0; j < n; ++j) {
        pm[j] = index * std::sin(static_cast<float>(kTwoPi * modPhase)) / kTwoPi;
        modPhase += dts[j] * l.fmRatio;
        if (modPhase >= 1.0) modPhase -= std::floor(modPhase);
      }
    }
    switch (l.waveform) {
      case Waveform::Sine:
        for (size_t j = 0; j < n; ++j) {
          v[j] = std::sin(static_cast<float>(kTwoPi * (phase + pm[j])));
          phase += dts[j];
          if (phase >= 1.0) phase -= 1.0;
        }
        break;
      case Waveform::Square: {
        const double duty = std::clamp(static_cast<double>(l.duty), 0.05, 0.95);
        for (size_t j = 0; j < n; ++j) {
          double p = phase + pm[j];
          if (p >= 1.0 || p < 0.0) p -= std::floor(p);
          double q = p - duty + (p < duty ? 1.0 : 0.0);
          // Less the pulse's mean (2 duty - 1), so a narrow pulse adds no offset to the mix.
          v[j] = (p < duty ? 1.0 : -1.0) + PolyBlep(p, dts[j]) - PolyBlep(q, dts[j]) - (2.0 * duty - 1.0);
          phase += dts[j];
          if (phase >= 1.0) phase -= 1.0;
        }
        break;
      }
      case Waveform::Saw:
        for (size_t j = 0; j < n; ++j) {
          double p = phase + pm[j];
          if (p >= 1.0 || p < 0.0) p -= std::floor(p);
          v[j] = 2.0 * p - 1.0 - PolyBlep(p, dts[j]);
          phase += dts[j];
          if (phase >= 1.0) phase -= 1.0;
        }
        break;
      case Waveform::Triangle:
        for (size_t j = 0; j < n; ++j) {
          double p = phase + pm[j];
          if (p >= 1.0 || p < 0.0) p -= std::floor(p);
          v[j] = 4.0 * std::abs(p - 0.5) - 1.0;
          phase += dts[j];
          if (phase >= 1.0) phase -= 1.0;
        }
        break;
      case Waveform::Noise:
        // Sample-and-hold noise: a new value sixteen times a period, so the pitch sets its colour.
        for (size_t j = 0; j < n; ++j) {
          noisePhase += dts[j] * 16.0;
          if (noisePhase >= 1.0) {
            noisePhase -= std::floor(noisePhase);
            held = random.Bipolar();
          }
          v[j] = held;
        }
        break;
    }
    if (l.noise > 0)
      for (size_t j = 0; j < n; ++j) v[j] = v[j] * (1.0 - l.noise) + random.Bipolar() * l.noise;
    if (l.filter != FilterType::None)
      for (size_t j = 0; j < n; ++j) v[j] = svf.Run(v[j], l.filter);
    if (l.drive > 0)
      for (size_t j = 0; j < n; ++j) v[j] = std::tanh(v[j] * l.drive) * driveNorm;
    for (size_t j = 0; j < n; ++j)
      out[block + j] += static_cast<float>(v[j] * (level0 + levelStep * static_cast<double>(j)) * g);
  }
}

void Synth::Normalise(AudioClip& clip, float peakDb) {
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  if (peak <= 1e-9f) return;
  float scale = std::pow(10.0f, peakDb / 20.0f) / peak;
  for (float& s : clip.samples) s *= scale;
}

AudioClip Synth::RenderSound(const SoundDefinition& sound) {
  AudioClip clip;
  clip.name = sound.name;
  clip.category = sound.category;
  clip.channels = 1;
  clip.loop = sound.loop;
  clip.pitchVariation = sound.pitchVariation;

  size_t total = 0;
  for (const SynthLayer& l : sound.layers)
    total = std::max(total, static_cast<size_t>(l.delay * kRate) + LayerFrames(l, -1));
  const size_t loopFrames = static_cast<size_t>(std::lround(sound.loopLength * kRate));
  const size_t fadeFrames = std::min(static_cast<size_t>(std::lround(sound.loopCrossfade * kRate)), loopFrames);
  if (sound.loop) total = loopFrames + fadeFrames;

  std::vector<float> mono(total, 0.0f);
  AudioRandom random(AudioRandom::SeedOf(sound.name));
  for (const SynthLayer& l : sound.layers) {
    size_t offset = std::min(static_cast<size_t>(l.delay * kRate), total);
    RenderLayer(l, 1.0, -1, 1.0f, random, mono.data() + offset, total - offset);
  }

  if (sound.loop) {
    // The frames after the loop's end fade in over its start (equal power: loops are mostly
    // noise), so the last frame leads straight into what followed it when it was rendered.
    for (size_t i = 0; i < fadeFrames; ++i) {
      double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fadeFrames);
      double in = std::sin(x * std::numbers::pi / 2), out = std::cos(x * std::numbers::pi / 2);
      mono[i] = static_cast<float>(mono[i] * in + mono[loopFrames + i] * out);
    }
    mono.resize(loopFrames);
  }
  clip.samples = std::move(mono);
  Normalise(clip, sound.peakDb);
  return clip;
}

size_t Synth::MusicFrames(const MusicDefinition& music) {
  const double stepFrames = kRate * 60.0 / (music.tempo * music.stepsPerBeat);
  const int totalSteps = music.bars * music.beatsPerBar * music.stepsPerBeat;
  return static_cast<size_t>(std::lround(totalSteps * stepFrames));
}

void Synth::RenderNotes(const MusicDefinition& music, size_t trackIndex, const InstrumentDefinition& instrument,
                        size_t firstEvent, size_t endEvent, MusicStems& into) {
  const MusicTrack& track = music.tracks[trackIndex];
  const double stepFrames = kRate * 60.0 / (music.tempo * music.stepsPerBeat);
  // Everything sounding past the end is kept: a loop folds it onto its start, a sting keeps it.
  endEvent = std::min(endEvent, track.events.size());
  into.left.clear();
  into.right.clear();
  into.offset = firstEvent < endEvent ? static_cast<size_t>(std::lround(track.events[firstEvent].step * stepFrames)) : 0;
  std::vector<float> note;
  const uint64_t seed = AudioRandom::SeedOf(music.name) + trackIndex * 0x9E3779B1ull;
  for (size_t n = firstEvent; n < endEvent; ++n) {
    const NoteEvent& e = track.events[n];
    // Each note has its own noise, whoever renders it and in whatever order.
    AudioRandom random(seed ^ (n * 0x85EBCA77ull));
    const size_t start = static_cast<size_t>(std::lround(e.step * stepFrames));
    const double gate = e.length * stepFrames / kRate;
    for (const SynthLayer& l : instrument.layers) {
      double layerGate = instrument.gateFromNote ? gate : -1.0;
      double scale = e.frequency > 0 ? e.frequency * l.ratio / l.frequency : 1.0;
      size_t offset = start + static_cast<size_t>(l.delay * kRate) - into.offset;
      size_t frames = LayerFrames(l, layerGate);
      note.assign(frames, 0.0f);
      RenderLayer(l, scale, layerGate, e.velocity * track.volume, random, note.data(), frames);
      float gl, gr;
      PanGains(std::clamp(track.pan + l.pan, -1.0f, 1.0f), gl, gr);
      if (offset + frames > into.left.size()) {
        into.left.resize(offset + frames, 0.0f);
        into.right.resize(offset + frames, 0.0f);
      }
      for (size_t i = 0; i < frames; ++i) {
        into.left[offset + i] += note[i] * gl;
        into.right[offset + i] += note[i] * gr;
      }
    }
  }
}

AudioClip Synth::RenderMusic(const MusicDefinition& music,
                             const std::map<std::string, InstrumentDefinition>& instruments) {
  std::vector<MusicStems> stems(music.tracks.size());
  for (size_t t = 0; t < music.tracks.size(); ++t)
    RenderNotes(music, t, instruments.at(music.tracks[t].instrument), 0, music.tracks[t].events.size(), stems[t]);
  return MixMusic(music, stems);
}

AudioClip Synth::MixMusic(const MusicDefinition& music, const std::vector<MusicStems>& stems) {
  AudioClip clip;
  clip.name = music.name;
  clip.category = AudioCategory::Music;
  clip.channels = 2;
  clip.loop = music.loop;
  clip.sting = !music.loop;
  clip.duck = music.duck;

  const size_t length = MusicFrames(music);
  size_t longest = length;
  for (const MusicStems& s : stems) longest = std::max(longest, s.offset + s.left.size());
  std::vector<float> left(longest, 0.0f), right(longest, 0.0f);
  for (const MusicStems& s : stems)
    for (size_t i = 0; i < s.left.size(); ++i) {
      left[s.offset + i] += s.left[i];
      right[s.offset + i] += s.right[i];
    }

  const EchoDefinition& echo = music.echo;
  const size_t echoL = static_cast<size_t>(std::lround(echo.time * kRate));
  const size_t echoR = static_cast<size_t>(std::lround((echo.time + echo.spread) * kRate));
  if (music.loop) {
    for (size_t i = length; i < left.size(); ++i) {
      left[i % length] += left[i];
      right[i % length] += right[i];
    }
    left.resize(length);
    right.resize(length);
  } else if (echoL > 0) {
    // Room for the echoes to die away (to -60 dB).
    double repeats = std::log(0.001) / std::log(std::clamp(static_cast<double>(echo.feedback), 0.05, 0.95));
    size_t tail = static_cast<size_t>(repeats * static_cast<double>(std::max(echoL, echoR)));
    left.resize(left.size() + tail, 0.0f);
    right.resize(right.size() + tail, 0.0f);
  }

  if (echoL > 0) {
    // A loop runs through the echo a few times and keeps the last pass: its start then hears
    // the echoes of its own end, as it will when it repeats.
    const int passes = music.loop ? 4 : 1;
    std::vector<float> lineL(echoL, 0.0f), lineR(std::max<size_t>(echoR, 1), 0.0f);
    size_t posL = 0, posR = 0;
    std::vector<float> outL(left.size()), outR(right.size());
    for (int pass = 0; pass < passes; ++pass) {
      for (size_t i = 0; i < left.size(); ++i) {
        // Cross-feed gives the repeats a little width.
        float wetL = lineL[posL], wetR = lineR[posR];
        lineL[posL] = left[i] + (wetL * 0.7f + wetR * 0.3f) * echo.feedback;
        lineR[posR] = right[i] + (wetR * 0.7f + wetL * 0.3f) * echo.feedback;
        if (++posL == lineL.size()) posL = 0;
        if (++posR == lineR.size()) posR = 0;
        outL[i] = left[i] + wetL * echo.mix;
        outR[i] = right[i] + wetR * echo.mix;
      }
    }
    left.swap(outL);
    right.swap(outR);
  }

  clip.samples.resize(left.size() * 2);
  for (size_t i = 0; i < left.size(); ++i) {
    clip.samples[2 * i] = left[i];
    clip.samples[2 * i + 1] = right[i];
  }
  Normalise(clip, music.peakDb);
  if (!music.loop) {
    // A sting ends where its echoes have died away (-80 dBFS).
    size_t end = clip.frames();
    while (end > 0 && std::abs(clip.samples[2 * end - 2]) < 1e-4f && std::abs(clip.samples[2 * end - 1]) < 1e-4f) --end;
    clip.samples.resize(2 * end);
  }
  return clip;
}

}  // namespace Engine
