/*
 * Converts float frames to 16-bit samples and streams them to a WAV file. Open writes a header for
 * zero frames, which holds the place in front of the samples; Write appends and counts frames;
 * Close returns to the start and writes the header again with the final count. A failed sample
 * write sets a flag that later Write calls and Close also report.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioTypes.h"

namespace Engine {
namespace {

// Shifting stores the low byte first whatever the host's byte order: 0x1234 becomes 34 12.
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, std::string& error) {
  Close();
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) {
    error = path + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  _frames = 0;
  _failed = false;
  if (!WriteHeader()) {
    error = path + ": cannot be written";
    Close();
    return false;
  }
  return true;
}

// One second at 48000 stereo frames would be 192000 data bytes and a RIFF size of 192036. The cap
// leaves room for those 36 extra bytes in a 32-bit field. The file position ends just after the
// header, where the first samples go.
bool WavWriter::WriteHeader() {
  // A WAV holds at most 4 GiB; a longer recording keeps its first 4 GiB's worth in the header.
  uint64_t bytes = std::min<uint64_t>(_frames * 2 * kAudioChannels, 0xFFFFFFFFull - 36);
  uint8_t h[kHeaderBytes];
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, static_cast<uint32_t>(36 + bytes));
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, kAudioChannels);
  Put32(h + 24, kAudioSampleRate);
  Put32(h + 28, kAudioSampleRate * kAudioChannels * 2);
  Put16(h + 32, kAudioChannels * 2);
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, static_cast<uint32_t>(bytes));
  return std::fseek(_file, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, _file) == sizeof h;
}

bool WavWriter::Write(const float* samples, size_t frames) {
  if (!_file) return false;
  size_t total = frames * kAudioChannels;
  // Long input passes through the fixed buffer in blocks: 5000 stereo frames are 10000 samples,
  // written as 4096, 4096 and 1808.
  for (size_t done = 0; done < total;) {
    size_t n = std::min(_buffer.size(), total - done);
    for (size_t i = 0; i < n; ++i) {
      float s = std::clamp(samples[done + i], -1.0f, 1.0f);
      _buffer[i] = static_cast<int16_t>(std::lrint(s * 32767.0f));
    }
    // Little-endian on every platform the game ships on.
    if (std::fwrite(_buffer.data(), sizeof(int16_t), n, _file) != n) _failed = true;
    done += n;
  }
  _frames += frames;
  return !_failed;
}

bool WavWriter::Close() {
  if (!_file) return true;
  bool ok = !_failed && WriteHeader();
  // fclose stands left of && so that it runs even after a failure; it also flushes buffered data,
  // so its result counts.
  ok = std::fclose(_file) == 0 && ok;
  _file = nullptr;
  return ok;
}

}  // namespace Engine
