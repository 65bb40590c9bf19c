#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Font.h"
#include "platform/ui/Text.h"

namespace Engine {

struct TextStyle {
  float fontSize = 36.0f;
  Text::Alignment alignment = Text::Alignment::UpperLeft;
  bool richText = true;
  bool wordWrapping = true;
  int maxVisibleCharacters = Text::kAllCharacters;
  Color color = Color::white();
};

// One drawn character: corners lower-left, lower-right, upper-right, upper-left (italics lean),
// in the rectangle's space.
struct GlyphQuad {
  Vector2 corners[4];
  Vector2 uvMin, uvMax;
  Color color;
  int characterIndex = 0;
};

// Lays a label out in its rectangle: rich-text tags (<b>, <i>, <size=N>, <color=#RRGGBB>,
// <alpha=#AA>, <br>, and the rest of the tags a label understands) change the style and take
// no room; words wrap at spaces (a word longer than the line breaks where it must); lines are
// aligned in the rectangle. Every character is placed, but only those before the visible
// character count become quads, so revealing a text never moves it. Buffers are reused.
class TextLayout {
 public:
  void Layout(std::string_view text, const TextStyle& style, Rect rect, const FontFamily& fonts);

  const std::vector<GlyphQuad>& quads() const { return _quads; }
  // Characters counted as Text counts them (tags excluded, a <br> is one).
  int characterCount() const { return static_cast<int>(_chars.size()); }
  int lineCount() const { return static_cast<int>(_lines.size()); }
  float LineWidth(int line) const { return _lines[static_cast<size_t>(line)].width; }
  // The widest line and the height of all lines.
  float width() const { return _width; }
  float height() const { return _height; }

 private:
  struct Char {
    uint32_t codepoint;
    Font* font;
    float scale;  // size / base size
    Color color;
    bool italic;
    float x;  // pen position in its line
    float advance;
  };
  struct Line {
    int begin, end;  // characters [begin, end)
    float width;
    float scale;  // the largest size on it
  };
  void Parse(std::string_view text, const TextStyle& style, const FontFamily& fonts);
  void Break(const TextStyle& style, float maxWidth);
  void EndLine(int begin, int end, float baseScale);

  std::vector<Char> _chars;
  std::vector<Line> _lines;
  std::vector<GlyphQuad> _quads;
  std::vector<Color> _colorStack;
  std::vector<float> _sizeStack;
  float _width = 0, _height = 0;
};

}  // namespace Engine
