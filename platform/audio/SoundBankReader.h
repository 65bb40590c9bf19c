#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/audio/SoundDefinition.h"

namespace Engine {

// A fault in the sound designer data: "content/sounds.json: sounds.throw.layers[0].waveform:
// unknown waveform "sinus"".
class SoundDataError : public std::runtime_error {
 public:
  SoundDataError(const std::string& file, const std::string& path, const std::string& reason)
      : std::runtime_error(file + (path.empty() ? "" : ": " + path) + ": " + reason),
        file(file),
        path(path),
        reason(reason) {}
  std::string file, path, reason;
};

// Reads content/sounds.json: instruments (synth patches), sounds and music. Every field is
// checked, unknown ones included, so a typo is an error rather than a silent default.
class SoundBankReader {
 public:
  static SoundBankDefinition Read(const std::string& fullPath, const std::string& display);
  static SoundBankDefinition Parse(std::string_view text, const std::string& display);
};

}  // namespace Engine
