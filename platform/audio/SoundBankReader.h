#pragma once
#include <string>
#include <string_view>

#include "platform/audio/SoundDefinition.h"
#include "platform/content/ContentError.h"

namespace Engine {

// A fault in the sound designer data: "content/sounds.json: sounds.throw.layers[0].waveform:
// unknown waveform "sinus"".
class SoundDataError : public ContentError {
 public:
  using ContentError::ContentError;
};

// Reads content/sounds.json: instruments (synth patches), sounds and music. Every field is
// checked, unknown ones included, so a typo is an error rather than a silent default.
class SoundBankReader {
 public:
  static SoundBankDefinition Read(const std::string& fullPath, const std::string& display);
  static SoundBankDefinition Parse(std::string_view text, const std::string& display);
};

}  // namespace Engine
