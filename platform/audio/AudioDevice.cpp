/*
 * Opens SDL's default audio output, starts it, and passes each buffer SDL asks for to a caller's
 * plain function pointer. Open fills in the render target before the device can run, then unpauses
 * it; from there Callback turns SDL's byte buffer into a count of stereo frames. The destructor
 * closes the device first, which ends the callbacks.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include "platform/audio/AudioTypes.h"

namespace Engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(RenderFunction render, void* user, int bufferFrames,
                                               std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio driver (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice());
  device->_render = render;
  device->_user = user;

  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kAudioChannels;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &AudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // Passing 0 for the allowed changes makes SDL convert, so Callback can rely on stereo floats at
  // 48000 Hz.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = std::string("no audio device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->_id = id;
  device->_bufferFrames = have.samples;
  if (const char* driver = SDL_GetCurrentAudioDriver()) device->_driver = driver;
  // SDL opens a device paused, so no callback runs before the fields above are set.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  // Closing waits for a callback in progress, so the render target outlives every call.
  if (_id != 0) SDL_CloseAudioDevice(_id);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * kAudioChannels);
  device->_render(device->_user, reinterpret_cast<float*>(stream), frames);
}

}  // namespace Engine
