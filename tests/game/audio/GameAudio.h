#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "TestWorld.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioModule.h"

namespace Pitfray::Testing {

// A headless world with the process's audio installed on a bank of short tones named as the
// game's sounds, mixed at the end of every frame. Plays are counted as the mixer starts voices.
class GameAudio {
 public:
  // Effects are 0.1 s at 1 kHz, loops 1 kHz, music loops 400 Hz and stings 600 Hz.
  explicit GameAudio(const std::vector<std::string>& effects, const std::vector<std::string>& music = {},
                     const std::vector<std::string>& stings = {}, const std::vector<std::string>& loops = {}) {
    auto bank = std::make_shared<Engine::SoundBank>();
    for (const std::string& name : effects) bank->Add(Tone(name, 1000, 0.1, 0.25f));
    for (const std::string& name : loops) bank->Add(Tone(name, 1000, 1.0, 0.25f, Engine::AudioCategory::Effects, true));
    for (const std::string& name : music) bank->Add(Stereo(Tone(name, 400, 1.0, 0.25f, Engine::AudioCategory::Music, true)));
    for (const std::string& name : stings) {
      Engine::AudioClip sting = Stereo(Tone(name, 600, 0.3, 0.25f, Engine::AudioCategory::Music));
      sting.sting = true;
      bank->Add(std::move(sting));
    }
    _bank = bank;
    Engine::Audio::Install(std::make_unique<Engine::AudioSystem>(bank, Engine::AudioOptions{.openDevice = false}));
    tw->GetModule<Engine::AudioModule>();
  }
  ~GameAudio() { Engine::Audio::Shutdown(); }
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  // Voices of the sound playing now.
  int Voices(const std::string& name) const {
    const Engine::Mixer* mixer = Engine::Audio::system()->bufferMixer();
    return mixer->PlayingVoices(_bank->Find(name));
  }
  // Steps frame by frame, counting every voice of the named sounds that starts meanwhile.
  void Step(double seconds = 1.0 / 60.0) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    for (int i = 0; i < frames; ++i) {
      tw.Step();
      for (size_t id = 0; id < _bank->size(); ++id) {
        const std::string& name = _bank->clip(static_cast<int>(id)).name;
        const int now = Voices(name);
        if (now > _voices[name]) _plays[name] += now - _voices[name];
        _voices[name] = now;
      }
    }
  }
  int Plays(const std::string& name) { return _plays[name]; }

  TestWorld tw;

 private:
  static Engine::AudioClip Stereo(Engine::AudioClip mono) {
    std::vector<float> both;
    for (float s : mono.samples) both.insert(both.end(), {s, s});
    mono.samples = std::move(both);
    mono.channels = 2;
    return mono;
  }

  std::shared_ptr<const Engine::SoundBank> _bank;
  std::map<std::string, int> _plays, _voices;
};

}  // namespace Pitfray::Testing
