#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace Engine {

// A text label. Rich-text tags ("<b>", "<size=25>", "<color=#ff0000>") stay in `text` and are
// read when it is laid out; they take no room and are not characters. The visible character
// count reveals a text a character at a time (typewriter effects).
class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  static constexpr int kAllCharacters = 99999;

  std::string text;  // UTF-8
  // Name of the font in the content's font set; empty is the default font.
  std::string font;
  float fontSize = 36.0f;
  Alignment alignment = Alignment::UpperLeft;
  bool richText = true;
  bool wordWrapping = true;
  // How many characters are shown, counted without tags; the rest are laid out but not drawn.
  int maxVisibleCharacters = kAllCharacters;

  // The text as shown when fully revealed: tags removed ("<br>" becomes a line break).
  std::string parsedText() const;
  // Characters (code points) of the parsed text.
  int characterCount() const;
  // The parsed text cut to the visible character count.
  std::string visibleText() const;

  // Removes the rich-text tags of `text`; with `richText` false it is returned unchanged.
  static std::string StripTags(std::string_view text, bool richText = true);
  // Whether a tag the layout understands starts at byte `i`: its length, its name (without the
  // '/') and whether it closes. Drawing reads tags with this so it agrees with StripTags.
  static bool MatchTag(std::string_view text, size_t i, size_t& length, std::string_view& name,
                       bool& closing);
  static int CodePointCount(std::string_view utf8);
  // Length in 16-bit units, as the platform's strings count it (a character outside the basic
  // plane counts twice).
  static int Utf16Length(std::string_view utf8);
};

}  // namespace Engine
