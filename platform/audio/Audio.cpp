/*
 * Forwards the static audio calls to one process-wide AudioSystem, which is owned here from
 * Install until Shutdown or a replacement. Without a system, calls do nothing or return a fixed
 * fallback value.
 */
#include "platform/audio/Audio.h"

namespace Engine {
namespace {
std::unique_ptr<AudioSystem>& Installed() {
  // Built on the first call, so it exists even when another static's constructor gets here first.
  static std::unique_ptr<AudioSystem> system;
  return system;
}
}  // namespace

void Audio::Install(std::unique_ptr<AudioSystem> system) { Installed() = std::move(system); }
// Destroys the system and leaves the pointer null, so later calls are no-ops until another
// Install.
void Audio::Shutdown() { Installed().reset(); }
AudioSystem* Audio::system() { return Installed().get(); }

SoundHandle Audio::Play(std::string_view name, const SoundParams& params) {
  // Handle 0 is what callers get when there is no system to play the sound.
  return system() ? system()->Play(name, params) : 0;
}
void Audio::Stop(SoundHandle handle, float fadeSeconds) {
  if (system()) system()->Stop(handle, fadeSeconds);
}
void Audio::SetParams(SoundHandle handle, const SoundParams& params) {
  if (system()) system()->SetParams(handle, params);
}
void Audio::PlayMusic(std::string_view name, float crossFadeSeconds) {
  if (system()) system()->PlayMusic(name, crossFadeSeconds);
}
void Audio::StopMusic(float fadeSeconds) {
  if (system()) system()->StopMusic(fadeSeconds);
}
void Audio::StopAll(float fadeSeconds) {
  if (system()) system()->StopAll(fadeSeconds);
}
void Audio::SetVolume(AudioCategory category, float volume) {
  if (system()) system()->SetVolume(category, volume);
}
float Audio::volume(AudioCategory category) { return system() ? system()->volume(category) : 1.0f; }
void Audio::SetMuted(bool muted) {
  if (system()) system()->SetMuted(muted);
}
bool Audio::muted() { return system() && system()->muted(); }
void Audio::PauseForMenu(bool paused) {
  if (system()) system()->PauseForMenu(paused);
}
void Audio::PauseForFocus(bool paused) {
  if (system()) system()->PauseForFocus(paused);
}
std::span<const float> Audio::RenderFrame(double seconds) {
  // The fallback is an empty span, so a caller looping over the samples does nothing.
  return system() ? system()->RenderFrame(seconds) : std::span<const float>{};
}

const char* AudioCategoryName(AudioCategory category) {
  switch (category) {
    case AudioCategory::Music: return "music";
    case AudioCategory::Effects: return "effects";
    case AudioCategory::Interface: return "interface";
  }
  // Reached only by a value outside the listed categories, such as one cast from an integer; it
  // gets the effects name.
  return "effects";
}

}  // namespace Engine
