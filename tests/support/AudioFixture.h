#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"

namespace Pitfray::Testing {

// Amplitude of the component at `hz` in one channel of interleaved stereo (Goertzel): a pure
// sine of amplitude a over whole periods gives a.
inline double ToneAmplitude(std::span<const float> stereo, double hz, int channel = 0) {
  const size_t n = stereo.size() / 2;
  if (n == 0) return 0;
  const double w = 2 * std::numbers::pi * hz / Engine::kAudioSampleRate;
  const double c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < n; ++i) {
    double s = stereo[2 * i + channel] + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(n);
}

inline float Peak(std::span<const float> samples) {
  float p = 0;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

inline double Rms(std::span<const float> samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// A mono sine clip: known frequency, known level, so the mix can be measured exactly.
inline Engine::AudioClip Tone(const std::string& name, double hz, double seconds, float amplitude,
                              Engine::AudioCategory category = Engine::AudioCategory::Effects, bool loop = false) {
  Engine::AudioClip clip;
  clip.name = name;
  clip.category = category;
  clip.loop = loop;
  size_t n = static_cast<size_t>(seconds * Engine::kAudioSampleRate);
  clip.samples.resize(n);
  for (size_t i = 0; i < n; ++i)
    clip.samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) /
                                                               Engine::kAudioSampleRate));
  return clip;
}

// Clips at frequencies that divide the mix rate into whole periods: 1 kHz and 3 kHz effects
// and interface sounds, a 400 Hz music loop and a 600 Hz sting.
inline std::shared_ptr<const Engine::SoundBank> ToneBank() {
  auto bank = std::make_shared<Engine::SoundBank>();
  bank->Add(Tone("tone_1k", 1000, 2.0, 0.25f));
  bank->Add(Tone("click_3k", 3000, 2.0, 0.25f, Engine::AudioCategory::Interface));
  Engine::AudioClip music = Tone("music_400", 400, 1.0, 0.25f, Engine::AudioCategory::Music, true);
  Engine::AudioClip stereo = music;
  stereo.samples.clear();
  for (float s : music.samples) stereo.samples.insert(stereo.samples.end(), {s, s});
  stereo.channels = 2;
  bank->Add(stereo);
  Engine::AudioClip music2 = stereo;
  music2.name = "music_800";
  for (size_t i = 0; i < music2.frames(); ++i)
    music2.samples[2 * i] = music2.samples[2 * i + 1] =
        0.25f * static_cast<float>(std::sin(2 * std::numbers::pi * 800.0 * static_cast<double>(i) / 48000.0));
  bank->Add(music2);
  Engine::AudioClip sting = Tone("sting_600", 600, 0.5, 0.25f, Engine::AudioCategory::Music);
  sting.sting = true;
  sting.duck = 0.25f;
  bank->Add(sting);
  bank->Add(Tone("loud", 200, 1.0, 1.0f));
  return bank;
}

// The game's own sounds, rendered once for the whole test program.
inline std::shared_ptr<const Engine::SoundBank> GameBank() {
  static std::shared_ptr<const Engine::SoundBank> bank =
      Engine::SoundBank::Load(std::string(PITFRAY_SOURCE_DIR) + "/content/sounds.json", "content/sounds.json");
  return bank;
}

// A headless system and the samples it rendered, frame by frame.
struct HeadlessAudio {
  explicit HeadlessAudio(std::shared_ptr<const Engine::SoundBank> bank = ToneBank())
      : audio(std::move(bank), Engine::AudioOptions{.openDevice = false}) {}

  // Renders `seconds` as 60 Hz game frames and keeps what came out.
  std::vector<float> Run(double seconds) {
    std::vector<float> out;
    int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      auto s = audio.RenderFrame(1.0 / 60.0);
      out.insert(out.end(), s.begin(), s.end());
    }
    return out;
  }

  Engine::AudioSystem audio;
};

}  // namespace Pitfray::Testing
