/*
 * Turns the text of a music track into timed note events, and note names into frequencies. Parse
 * cuts the text into tokens, gives each token one grid step and asks NoteFrequency for the pitch
 * of every note in a chord. Holds lengthen events already stored, so the tokens have to be read in
 * order.
 */
#include "platform/audio/MusicPattern.h"

#include <cmath>

namespace Engine {

bool MusicPattern::NoteFrequency(std::string_view note, float& hz) {
  if (note.size() < 2) return false;
  static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  char letter = note[0];
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitones[letter - 'A'];
  size_t i = 1;
  // An accidental may cross the octave: "Cb4" gives semitone -1 and MIDI 59, the same pitch as
  // "B3".
  if (note[i] == '#') semitone += 1, ++i;
  else if (note[i] == 'b') semitone -= 1, ++i;
  if (i >= note.size()) return false;
  bool negative = note[i] == '-';
  if (negative) ++i;
  // Exactly one digit must be left, so "C10" is refused.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return false;
  int octave = (note[i] - '0') * (negative ? -1 : 1);
  // "A4" gives (4 + 1) * 12 + 9 = 69, the 440 Hz reference; 12 more doubles the frequency.
  int midi = (octave + 1) * 12 + semitone;
  hz = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
  return true;
}

bool MusicPattern::Parse(std::string_view text, std::vector<NoteEvent>& events, int& steps, std::string& error) {
  events.clear();
  steps = 0;
  size_t heldFrom = 0;  // first event of the notes the last step started
  bool holding = false;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ' || text[pos] == '|' || text[pos] == '\n' || text[pos] == '\t') {
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '|' && text[end] != '\n' && text[end] != '\t')
      ++end;
    std::string_view token = text.substr(pos, end - pos);
    pos = end;
    if (token == ".") {
      // A rest ends the hold, so "C4 . -" is an error.
      holding = false;
    } else if (token == "-") {
      if (!holding) {
        error = "step " + std::to_string(steps + 1) + ": \"-\" holds nothing";
        return false;
      }
      // A hold stretches the whole chord: after "C3+E3 - -" both events have length 3.
      for (size_t e = heldFrom; e < events.size(); ++e) events[e].length += 1;
    } else if (token == "x" || token == "o") {
      heldFrom = events.size();
      events.push_back({steps, 1, 0.0f, token == "x" ? 1.0f : 0.5f});
      holding = true;
    } else {
      heldFrom = events.size();
      size_t start = 0;
      // start may equal the size, so a trailing plus, as in "C3+", yields an empty name and is
      // refused.
      while (start <= token.size()) {
        size_t plus = token.find('+', start);
        std::string_view name = token.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        float hz = 0;
        if (!NoteFrequency(name, hz)) {
          error = "step " + std::to_string(steps + 1) + ": \"" + std::string(token) + "\" is not a note";
          return false;
        }
        events.push_back({steps, 1, hz, 1.0f});
        if (plus == std::string_view::npos) break;
        start = plus + 1;
      }
      holding = true;
    }
    ++steps;
  }
  return true;
}

}  // namespace Engine
