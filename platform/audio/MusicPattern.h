#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundDefinition.h"

namespace Engine {

// The note language of music tracks (see MusicTrack).
class MusicPattern {
 public:
  // Frequency of a note name ("A4" is 440 Hz, "C#3", "Eb5"); false for anything else.
  static bool NoteFrequency(std::string_view note, float& hz);
  // Fills the events and the step count; false with the reason for a bad token.
  static bool Parse(std::string_view text, std::vector<NoteEvent>& events, int& steps, std::string& error);
};

}  // namespace Engine
