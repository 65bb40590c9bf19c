#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Engine {

// Streams interleaved stereo floats to a 16-bit PCM WAV file at the mix rate. The sizes in the
// header are written when the file is closed (and by the destructor).
class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool Open(const std::string& path, std::string& error);
  // Samples beyond full scale are clamped. Does not allocate.
  bool Write(const float* samples, size_t frames);
  bool Close();
  bool isOpen() const { return _file != nullptr; }
  uint64_t frames() const { return _frames; }

  static constexpr size_t kHeaderBytes = 44;

 private:
  bool WriteHeader();
  std::FILE* _file = nullptr;
  uint64_t _frames = 0;
  bool _failed = false;
  std::array<int16_t, 4096> _buffer{};
};

}  // namespace Engine
