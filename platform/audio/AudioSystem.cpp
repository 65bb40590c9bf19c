/*
 * Turns calls from the game into commands for one mixer, either queued for the device's callback
 * or applied on the spot when no device is open. Names are resolved to clip numbers and handles
 * are issued on the game side, so a caller has its answer before the mixer has seen the request.
 * Without a device, RenderFrame produces the sound and feeds the recorder. While a device is open,
 * the game thread reaches the mixer only through the queue.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace Engine {

AudioSystem::AudioSystem(std::shared_ptr<const SoundBank> bank, const AudioOptions& options)
    : _bank(bank ? std::move(bank) : std::make_shared<const SoundBank>()),
      _mixer(_bank, options.voices),
      _frame(kMaxFrameSamples * kAudioChannels, 0.0f),
      _plays(_bank->size(), 0) {
  if (!options.openDevice) return;
  std::string error;
  // Opened last because the callback may run before Open returns, and it uses the queue and the
  // mixer at once.
  _device = AudioDevice::Open(&AudioSystem::RenderFromDevice, this, options.deviceBufferFrames, error);
  if (!_device) Debug::Log(LogType::Warning, "Audio", error + "; the game plays on without sound");
}

AudioSystem::~AudioSystem() {
  _device.reset();  // the callback stops before the mixer goes
  _recorder.Close();
}

void AudioSystem::RenderFromDevice(void* self, float* out, size_t frames) {
  auto* audio = static_cast<AudioSystem*>(self);
  AudioCommand command;
  while (audio->_queue.Pop(command)) audio->_mixer.Apply(command);
  audio->_mixer.Render(out, frames);
}

void AudioSystem::Send(const AudioCommand& command) {
  if (!_device) {
    _mixer.Apply(command);
    return;
  }
  // The callback drains the queue every few milliseconds; a full one means the device has
  // stalled, and a lost request is better than a game that waits for it.
  if (!_queue.Push(command) && !_warnedFull) {
    _warnedFull = true;
    Debug::Log(LogType::Warning, "Audio", "the audio device has stopped taking requests; some sounds are lost");
  }
}

SoundHandle AudioSystem::Play(std::string_view name, const SoundParams& params) {
  int clip = _bank->Find(name);
  if (clip < 0) {
    if (_warnedNames.emplace(name).second)
      Debug::Log(LogType::Warning, "Audio", "no sound named \"" + std::string(name) + "\"");
    return 0;
  }
  const AudioClip& data = _bank->clip(clip);
  // Counts requests, not sounds: a command that the full queue refuses or that finds no voice is
  // counted too.
  ++_plays[static_cast<size_t>(clip)];
  float pitch = params.pitch;
  // A variation of 0.1 with a draw of 0.5 multiplies the pitch by 1.05.
  if (data.pitchVariation > 0) pitch *= 1.0f + data.pitchVariation * _random.Bipolar();
  // Handle 0 means no sound, so the counter steps over it when it wraps: 4294967295 is followed by
  // 1.
  if (++_nextHandle == 0) ++_nextHandle;
  AudioCommand c;
  c.type = AudioCommandType::Play;
  c.clip = clip;
  c.handle = _nextHandle;
  c.volume = params.volume;
  c.pitch = pitch;
  c.pan = params.pan;
  Send(c);
  return c.handle;
}

void AudioSystem::Stop(SoundHandle handle, float fadeSeconds) {
  if (handle == 0) return;
  AudioCommand c;
  c.type = AudioCommandType::Stop;
  c.handle = handle;
  c.seconds = fadeSeconds;
  Send(c);
}

void AudioSystem::SetParams(SoundHandle handle, const SoundParams& params) {
  if (handle == 0) return;
  AudioCommand c;
  c.type = AudioCommandType::SetParams;
  c.handle = handle;
  c.volume = params.volume;
  c.pitch = params.pitch;
  c.pan = params.pan;
  Send(c);
}

void AudioSystem::PlayMusic(std::string_view name, float crossFadeSeconds, float volume) {
  int clip = _bank->Find(name);
  if (clip < 0) {
    // The set is shared with Play, so an unknown name is reported once, whichever call meets it
    // first.
    if (_warnedNames.emplace(name).second)
      Debug::Log(LogType::Warning, "Audio", "no music named \"" + std::string(name) + "\"");
    return;
  }
  ++_plays[static_cast<size_t>(clip)];
  if (++_nextHandle == 0) ++_nextHandle;
  AudioCommand c;
  c.type = AudioCommandType::PlayMusic;
  c.clip = clip;
  c.handle = _nextHandle;
  c.volume = volume;
  c.seconds = crossFadeSeconds;
  Send(c);
}

void AudioSystem::StopMusic(float fadeSeconds) {
  AudioCommand c;
  c.type = AudioCommandType::StopMusic;
  c.seconds = fadeSeconds;
  Send(c);
}

void AudioSystem::StopAll(float fadeSeconds) {
  AudioCommand c;
  c.type = AudioCommandType::StopAll;
  c.seconds = fadeSeconds;
  Send(c);
}

void AudioSystem::SetVolume(AudioCategory category, float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Kept here as well so volume() answers without reading state that the audio thread may be
  // using.
  _volume[static_cast<size_t>(category)] = volume;
  AudioCommand c;
  c.type = AudioCommandType::SetCategoryVolume;
  c.category = category;
  c.volume = volume;
  Send(c);
}

void AudioSystem::SetMasterVolume(float volume) {
  AudioCommand c;
  c.type = AudioCommandType::SetMasterVolume;
  c.volume = volume;
  Send(c);
}

void AudioSystem::SetMuted(bool muted) {
  _muted = muted;
  AudioCommand c;
  c.type = AudioCommandType::SetMuted;
  c.flag = muted;
  Send(c);
}

void AudioSystem::PauseForMenu(bool paused) {
  _menuPaused = paused;
  SendPause();
}

void AudioSystem::PauseForFocus(bool paused) {
  _focusPaused = paused;
  SendPause();
}

// Sends a pause state for each category, worked out anew from both flags. With both set, clearing
// focus frees Interface while Music and Effects stay paused for the menu.
void AudioSystem::SendPause() {
  for (size_t i = 0; i < kAudioCategoryCount; ++i) {
    auto category = static_cast<AudioCategory>(i);
    AudioCommand c;
    c.type = AudioCommandType::SetPaused;
    c.category = category;
    c.flag = _focusPaused || (_menuPaused && category != AudioCategory::Interface);
    Send(c);
  }
}

std::span<const float> AudioSystem::RenderFrame(double seconds) {
  if (_device) return {};
  size_t frames = _clock.Advance(seconds);
  size_t last = 0;
  while (frames > 0) {
    // Each piece overwrites the one before in _frame, so it goes to the recorder first and the
    // returned span covers just the final piece: 2.5 s is 120000 frames, mixed as 48000, 48000 and
    // 24000, and the last 24000 are returned.
    last = std::min(frames, kMaxFrameSamples);
    _mixer.Render(_frame.data(), last);
    if (_recorder.isOpen()) _recorder.Write(_frame.data(), last);
    frames -= last;
  }
  return {_frame.data(), last * kAudioChannels};
}

uint32_t AudioSystem::timesPlayed(std::string_view name) const {
  const int clip = _bank->Find(name);
  return clip < 0 ? 0 : _plays[static_cast<size_t>(clip)];
}

bool AudioSystem::StartRecording(const std::string& path, std::string& error) {
  // With a device RenderFrame returns early, so nothing would reach the file.
  if (_device) {
    error = path + ": recording needs the headless mix (no audio device)";
    return false;
  }
  return _recorder.Open(path, error);
}

bool AudioSystem::StopRecording() { return _recorder.Close(); }

}  // namespace Engine
