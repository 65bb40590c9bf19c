#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace Engine {

// SDL2's audio output at the mix rate in interleaved stereo floats (SDL converts if the
// hardware wants something else). The render function runs on SDL's audio thread.
class AudioDevice {
 public:
  using RenderFunction = void (*)(void* user, float* out, size_t frames);

  // Null and the reason when there is no audio driver or device (SDL_AUDIODRIVER picks one).
  static std::unique_ptr<AudioDevice> Open(RenderFunction render, void* user, int bufferFrames, std::string& error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  const std::string& driver() const { return _driver; }
  int bufferFrames() const { return _bufferFrames; }

 private:
  AudioDevice() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);

  unsigned _id = 0;  // SDL_AudioDeviceID
  RenderFunction _render = nullptr;
  void* _user = nullptr;
  std::string _driver;
  int _bufferFrames = 0;
};

}  // namespace Engine
