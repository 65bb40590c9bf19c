#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class TextureAtlas;

// A TrueType font (through stb_truetype) whose glyphs are baked on first use (about a millisecond
// each) into the atlas as signed distance fields at a base size, so one bake serves every size,
// outlines included.
// Metrics are in pixels of the base size, y up; scale by size / kBaseSize.
class Font {
 public:
  static constexpr float kBaseSize = 48.0f;  // em size of the baked glyphs, pixels
  static constexpr int kPadding = 8;         // distance field reach around each glyph, pixels
  // A texel holds 128 + distance * kDistanceScale (distance in base pixels, inside positive).
  static constexpr float kDistanceScale = 128.0f / kPadding;

  struct Glyph {
    float advance = 0;
    // The quad relative to the pen on the baseline.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vector2 uvMin, uvMax;  // lower-left and upper-right corners
    bool visible = false;  // has pixels (not a space)
  };

  // Null and a reason when the file cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::string& path, TextureAtlas& atlas, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyph of a code point, baked the first time it is asked for; a code point the font lacks
  // gets its replacement glyph.
  const Glyph& GetGlyph(uint32_t codepoint);
  // Whether the font draws the code point itself rather than its replacement glyph.
  bool HasGlyph(uint32_t codepoint) const;
  float Kerning(uint32_t left, uint32_t right);

  float ascent() const { return _ascent; }
  float descent() const { return _descent; }  // below the baseline: negative
  float lineGap() const { return _lineGap; }
  float lineHeight() const { return _ascent - _descent + _lineGap; }
  const std::string& path() const { return _path; }

 private:
  Font() = default;
  Glyph Bake(int glyphIndex);

  std::string _path;
  std::vector<unsigned char> _data;
  void* _info = nullptr;  // stbtt_fontinfo
  TextureAtlas* _atlas = nullptr;
  float _scale = 1;
  float _ascent = 0, _descent = 0, _lineGap = 0;
  std::unordered_map<uint32_t, Glyph> _glyphs;
  std::unordered_map<uint64_t, float> _kerning;
  bool _atlasFullReported = false;
};

// The faces one text draws with: <b> switches to the bold one.
struct FontFamily {
  Font* regular = nullptr;
  Font* bold = nullptr;
  Font* Face(bool isBold) const { return isBold && bold ? bold : regular; }
};

}  // namespace Engine
