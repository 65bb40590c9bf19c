#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioCommand.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioRandom.h"
#include "platform/audio/FrameClock.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/WavWriter.h"

namespace Engine {

struct AudioOptions {
  // False for headless runs: no device is touched and RenderFrame mixes into a buffer.
  bool openDevice = true;
  size_t voices = 48;
  int deviceBufferFrames = 1024;  // about 21 ms
};

// The game's side of the audio. All calls come from the game thread and never wait for the
// audio thread: with a device, requests travel through a lock-free queue that the device's
// callback drains before each mix; without one (headless, or no device could be opened) the
// same mixer runs on the game thread, one game frame's samples per RenderFrame.
class AudioSystem {
 public:
  AudioSystem(std::shared_ptr<const SoundBank> bank, const AudioOptions& options = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Starts a sound by name; 0 (and one warning per name) when there is none. The pitch given
  // multiplies the sound's own per-play variation.
  SoundHandle Play(std::string_view name, const SoundParams& params = {});
  void Stop(SoundHandle handle, float fadeSeconds = 0.02f);
  // Follows a playing voice (a loop that moves with its object, a pickup run's pitch).
  void SetParams(SoundHandle handle, const SoundParams& params);

  // Switches the music loop, cross-fading; asking for the loop already playing keeps it going.
  void PlayMusic(std::string_view name, float crossFadeSeconds = 1.0f, float volume = 1.0f);
  void StopMusic(float fadeSeconds = 1.0f);
  void StopAll(float fadeSeconds = 0.05f);

  void SetVolume(AudioCategory category, float volume);  // 0..1
  float volume(AudioCategory category) const { return _volume[static_cast<size_t>(category)]; }
  void SetMasterVolume(float volume);
  void SetMuted(bool muted);
  bool muted() const { return _muted; }

  // The pause menu stops music and effects (its own clicks still sound); losing focus stops
  // everything. The two are independent: regaining focus under the menu keeps the menu's pause.
  void PauseForMenu(bool paused);
  void PauseForFocus(bool paused);

  // Headless: mixes exactly the samples of a frame of `seconds` (fractions carry over) and
  // writes them to the recording. Returns them, interleaved stereo (for a frame over a second
  // long, its last second). With a device the mix happens there and this returns nothing.
  std::span<const float> RenderFrame(double seconds);
  // Streams every frame rendered from now on to a WAV file. Headless only.
  bool StartRecording(const std::string& path, std::string& error);
  bool StopRecording();
  bool recording() const { return _recorder.isOpen(); }

  bool deviceOpen() const { return _device != nullptr; }
  // How often the game asked for the sound or music of this name (0 for names it does not know):
  // what a session heard, for tests and tuning.
  uint32_t timesPlayed(std::string_view name) const;
  uint64_t renderedFrames() const { return _clock.total(); }
  const SoundBank& bank() const { return *_bank; }
  // The mixer when it runs on the game thread (null with a device), for tests to look inside.
  const Mixer* bufferMixer() const { return _device ? nullptr : &_mixer; }

  static constexpr size_t kMaxFrameSamples = kAudioSampleRate;  // frames rendered per piece

 private:
  void Send(const AudioCommand& command);
  void SendPause();
  static void RenderFromDevice(void* self, float* out, size_t frames);

  std::shared_ptr<const SoundBank> _bank;
  Mixer _mixer;
  AudioCommandQueue<1024> _queue;
  std::unique_ptr<AudioDevice> _device;
  FrameClock _clock{kAudioSampleRate};
  std::vector<float> _frame;
  WavWriter _recorder;
  AudioRandom _random;
  SoundHandle _nextHandle = 0;
  std::array<float, kAudioCategoryCount> _volume{1, 1, 1};
  bool _muted = false;
  bool _menuPaused = false, _focusPaused = false;
  bool _warnedFull = false;
  std::unordered_set<std::string> _warnedNames;
  std::vector<uint32_t> _plays;  // by clip
};

}  // namespace Engine
