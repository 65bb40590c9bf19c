/*
 * Turns a font file into glyph quads, atlas texels and kerning, all measured at the base size.
 * Load reads the file and its metrics; GetGlyph then looks in the cache and calls Bake on a miss,
 * which draws the distance field and copies it into the shared atlas. Results are kept for the
 * font's lifetime, failed atlas placements included, so the atlas must outlive the font.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameCounters.h"
#include "platform/render/TextureAtlas.h"

namespace Engine {
namespace {
stbtt_fontinfo& Info(void* p) {
  return *static_cast<stbtt_fontinfo*>(p);
}
}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, TextureAtlas& atlas, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "the font " + path + " cannot be read";
    return nullptr;
  }
  std::unique_ptr<Font> f(new Font());
  // stb_truetype keeps pointing into these bytes, so _data must not change or move while _info is
  // in use.
  f->_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  f->_path = path;
  f->_atlas = &atlas;
  auto* info = new stbtt_fontinfo();
  // Handed over before the checks below, so that an early return frees it through the destructor.
  f->_info = info;
  const int offset = stbtt_GetFontOffsetForIndex(f->_data.data(), 0);
  if (f->_data.empty() || offset < 0 || !stbtt_InitFont(info, f->_data.data(), offset)) {
    error = "the font " + path + " is not a TrueType font";
    return nullptr;
  }
  // Pixels per font unit: with 2048 units to the em, 48 / 2048, so an advance of 1024 units
  // becomes 24 pixels.
  f->_scale = stbtt_ScaleForMappingEmToPixels(info, kBaseSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  f->_ascent = static_cast<float>(ascent) * f->_scale;
  f->_descent = static_cast<float>(descent) * f->_scale;
  f->_lineGap = static_cast<float>(gap) * f->_scale;
  f->_glyphs.reserve(256);
  f->_kerning.reserve(1024);
  return f;
}

Font::~Font() {
  delete static_cast<stbtt_fontinfo*>(_info);
}

bool Font::HasGlyph(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&Info(_info), static_cast<int>(codepoint)) != 0;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint) {
  auto it = _glyphs.find(codepoint);
  if (it != _glyphs.end()) return it->second;
  int index = stbtt_FindGlyphIndex(&Info(_info), static_cast<int>(codepoint));
  // Index 0 is the font's missing glyph. U+FFFD and '?' are exempt, which ends the recursion: a
  // font with neither bakes glyph 0 for '?'. The reference stays valid through the emplace, as
  // unordered_map does not move its elements.
  if (index == 0 && codepoint != 0xFFFD && codepoint != '?') {
    const Glyph& replacement = GetGlyph(stbtt_FindGlyphIndex(&Info(_info), 0xFFFD) ? 0xFFFD : '?');
    return _glyphs.emplace(codepoint, replacement).first->second;
  }
  return _glyphs.emplace(codepoint, Bake(index)).first->second;
}

Font::Glyph Font::Bake(int index) {
  ++FrameCounters::glyphsBaked;
  stbtt_fontinfo& info = Info(_info);
  Glyph g;
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
  g.advance = static_cast<float>(advance) * _scale;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf =
      stbtt_GetGlyphSDF(&info, _scale, index, kPadding, 128, kDistanceScale, &w, &h, &xoff, &yoff);
  if (!sdf) return g;  // a space: advance only
  int x = 0, y = 0;
  if (_atlas->Allocate(w, h, x, y)) {
    _atlas->Write(x, y, w, h, sdf, w);
    g.visible = true;
    g.x0 = static_cast<float>(xoff);
    g.x1 = static_cast<float>(xoff + w);
    // With yoff = -40 and h = 52, y1 is 40 and y0 is -12. The bitmap's top row comes first, so the
    // lower-left uv below takes y + h.
    g.y1 = static_cast<float>(-yoff);  // stb measures down from the baseline
    g.y0 = static_cast<float>(-yoff - h);
    g.uvMin = _atlas->UV(static_cast<float>(x), static_cast<float>(y + h));
    g.uvMax = _atlas->UV(static_cast<float>(x + w), static_cast<float>(y));
  } else if (!_atlasFullReported) {
    _atlasFullReported = true;
    Debug::Log(LogType::Error, "Renderer",
               "The glyph atlas is full; some characters of " + _path + " are not drawn");
  }
  stbtt_FreeSDF(sdf, nullptr);
  return g;
}

float Font::Kerning(uint32_t left, uint32_t right) {
  // The order of the pair counts: "AV" and "VA" get separate entries.
  const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  auto it = _kerning.find(key);
  if (it != _kerning.end()) return it->second;
  float k = static_cast<float>(stbtt_GetCodepointKernAdvance(&Info(_info), static_cast<int>(left),
                                                             static_cast<int>(right))) *
            _scale;
  _kerning.emplace(key, k);
  return k;
}

}  // namespace Engine
