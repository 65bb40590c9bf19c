#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "platform/audio/AudioSystem.h"

namespace Engine {

// The process-wide audio, for game code: sounds by name, never by file. Every call is a quiet
// no-op until a system is installed, so code that plays sounds runs in tests without one.
//   Audio::Play("coin_pickup", {.volume = 1, .pitch = 1.0f + 0.06f * run, .pan = 0});
class Audio {
 public:
  static void Install(std::unique_ptr<AudioSystem> system);
  // Closes the device and any recording. Call before the window goes (it ends SDL).
  static void Shutdown();
  static AudioSystem* system();

  static SoundHandle Play(std::string_view name, const SoundParams& params = {});
  static void Stop(SoundHandle handle, float fadeSeconds = 0.02f);
  static void SetParams(SoundHandle handle, const SoundParams& params);
  static void PlayMusic(std::string_view name, float crossFadeSeconds = 1.0f);
  static void StopMusic(float fadeSeconds = 1.0f);
  static void StopAll(float fadeSeconds = 0.05f);
  static void SetVolume(AudioCategory category, float volume);
  static float volume(AudioCategory category);
  static void SetMuted(bool muted);
  static bool muted();
  static void PauseForMenu(bool paused);
  static void PauseForFocus(bool paused);
  // Once per game frame with the frame's duration (headless mixing and recording).
  static std::span<const float> RenderFrame(double seconds);
};

}  // namespace Engine
