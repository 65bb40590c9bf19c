/*
 * Turns a label's text into coloured, positioned glyph quads. Layout drives the passes in a fixed
 * order: Parse resolves tags into a flat list of styled characters, Break gives each a pen
 * position and cuts the list into lines, and the rest of Layout aligns those lines and emits
 * quads. The passes share _chars, whose indices do not change after Parse, so line ranges, the
 * visible character limit and each quad's characterIndex all count the same way.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace Engine {
namespace {

// Decodes the character at i, which must be below s.size(), and moves i past it. At least one byte
// is consumed even on bad input, so the loop in Parse advances. The bytes E2 82 AC give 0x2, then
// 0x82, then 0x20AC.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  uint32_t cp = extra == 3 ? (b0 & 0x07u) : extra == 2 ? (b0 & 0x0Fu) : extra == 1 ? (b0 & 0x1Fu) : b0;
  if (b0 >= 0x80 && extra == 0) return 0xFFFD;  // a stray continuation byte
  for (; extra > 0 && i < s.size(); --extra) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The byte that broke the sequence is not consumed; it starts the next character.
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3Fu);
    ++i;
  }
  return extra == 0 ? cp : 0xFFFD;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view TagValue(std::string_view tag) {  // tag: the whole "<name=value>"
  size_t eq = tag.find('=');
  if (eq == std::string_view::npos) return {};
  // The 2 covers the '=' and the closing '>': "<size=50%>" has ten characters with '=' at 5,
  // leaving the three of "50%".
  std::string_view v = tag.substr(eq + 1, tag.size() - eq - 2);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
bool ParseColor(std::string_view v, Color& out) {
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    float parts[4] = {1, 1, 1, 1};
    const bool shortForm = v.size() == 3 || v.size() == 4;
    if (!shortForm && v.size() != 6 && v.size() != 8) return false;
    const size_t digits = shortForm ? 1 : 2, count = v.size() / digits;
    for (size_t k = 0; k < count; ++k) {
      // A short digit stands for itself doubled, so "8" becomes 0x88, or 136 of 255. Without alpha
      // digits, parts[3] stays 1.
      int hi = Hex(v[k * digits]), lo = shortForm ? hi : Hex(v[k * digits + 1]);
      if (hi < 0 || lo < 0) return false;
      parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  struct Named {
    const char* name;
    Color color;
  };
  static constexpr Named names[] = {{"black", {0, 0, 0, 1}},
                                    {"white", {1, 1, 1, 1}},
                                    {"red", {1, 0, 0, 1}},
                                    {"green", {0, 1, 0, 1}},
                                    {"blue", {0, 0, 1, 1}},
                                    {"yellow", {1, 1, 0, 1}},
                                    {"orange", {1, 0.5f, 0, 1}},
                                    {"purple", {0.63f, 0.13f, 0.94f, 1}},
                                    {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
                                    {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                    {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  for (const Named& n : names)
    if (EqualsIgnoreCase(v, n.name)) {
      out = n.color;
      return true;
    }
  return false;
}

// "N" or "Npx" absolute, "N%" of the label's size, "+N" / "-N" relative to it, "Nem" in ems.
bool ParseSize(std::string_view v, float base, float& out) {
  if (v.empty()) return false;
  const bool relative = v[0] == '+' || v[0] == '-';
  const float sign = v[0] == '-' ? -1.0f : 1.0f;
  // from_chars does not accept a leading '+', so the sign is removed here and applied through
  // `sign`.
  if (relative) v.remove_prefix(1);
  float n = 0;
  auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (error != std::errc()) return false;
  std::string_view unit(end, static_cast<size_t>(v.data() + v.size() - end));
  if (unit == "%")
    out = base * n / 100.0f;
  else if (unit == "em")
    out = base * n;
  else if (unit.empty() || unit == "px")
    out = relative ? base + sign * n : n;
  else
    return false;
  // With a base of 36, "50%" gives 18, "+4" gives 40, and "-50" would give -14 but is held at 0.
  out = std::max(out, 0.0f);
  return true;
}

}  // namespace

void TextLayout::Parse(std::string_view s, const TextStyle& style, const FontFamily& fonts) {
  _chars.clear();
  _colorStack.clear();
  _sizeStack.clear();
  // The label's own alpha is left out here and multiplied in by `add`, so text with a colour tag
  // still fades with the label. This bottom entry is never popped, which keeps back() valid
  // however many closing tags arrive.
  _colorStack.push_back({style.color.r, style.color.g, style.color.b, 1.0f});
  _sizeStack.push_back(style.fontSize);
  int bold = 0, italic = 0;
  float alpha = 1.0f;
  bool noparse = false;
  auto add = [&](uint32_t cp) {
    Color c = _colorStack.back();
    c.a *= alpha * style.color.a;
    _chars.push_back({cp, fonts.Face(bold > 0), _sizeStack.back() / Font::kBaseSize, c, italic > 0, 0, 0});
  };
  for (size_t i = 0; i < s.size();) {
    size_t length;
    std::string_view name;
    bool closing;
    // Inside noparse only its closing tag is recognised. Anything else falls through and is added
    // as plain characters, '<' included.
    if (style.richText && s[i] == '<' && Text::MatchTag(s, i, length, name, closing) &&
        (!noparse || (closing && EqualsIgnoreCase(name, "noparse")))) {
      std::string_view value = TagValue(s.substr(i, length));
      i += length;
      if (EqualsIgnoreCase(name, "noparse")) {
        noparse = !closing;
      } else if (EqualsIgnoreCase(name, "br")) {
        if (!closing) add('\n');
      } else if (EqualsIgnoreCase(name, "b")) {
        // Depth is counted so nested tags close one at a time; the clamp stops a stray closing tag
        // from cancelling a later opening one.
        bold = std::max(0, bold + (closing ? -1 : 1));
      } else if (EqualsIgnoreCase(name, "i")) {
        italic = std::max(0, italic + (closing ? -1 : 1));
      } else if (EqualsIgnoreCase(name, "size")) {
        float size = _sizeStack.back();
        if (closing) {
          if (_sizeStack.size() > 1) _sizeStack.pop_back();
        } else {
          // A value that cannot be parsed pushes the current size again, so the matching closing
          // tag still pops its own entry. Sizes are relative to the label's, not the enclosing
          // tag's, so nested percentages do not compound.
          _sizeStack.push_back(ParseSize(value, style.fontSize, size) ? size : _sizeStack.back());
        }
      } else if (EqualsIgnoreCase(name, "color")) {
        Color c = _colorStack.back();
        if (closing) {
          if (_colorStack.size() > 1) _colorStack.pop_back();
        } else {
          _colorStack.push_back(ParseColor(value, c) ? c : _colorStack.back());
        }
      } else if (EqualsIgnoreCase(name, "alpha")) {
        Color c;
        // Alpha is a single value, not a stack: closing returns to 1 whatever was set before.
        // "#80" is parsed as "#ffffff80" and gives 128/255.
        if (closing)
          alpha = 1.0f;
        else if (value.size() == 3 && ParseColor(std::string("#ffffff") + std::string(value.substr(1)), c))
          alpha = c.a;
      }
      continue;
    }
    add(DecodeUtf8(s, i));
  }
}

void TextLayout::EndLine(int begin, int end, float baseScale) {
  Line line{begin, end, 0.0f, 0.0f};
  for (int k = begin; k < end; ++k) {
    const Char& c = _chars[static_cast<size_t>(k)];
    line.scale = std::max(line.scale, c.scale);
    // Blanks do not set the width, so a line ending in spaces is measured to its last other
    // character, and alignment ignores them.
    if (c.codepoint != ' ' && c.codepoint != '\t' && c.codepoint != '\n') line.width = c.x + c.advance;
  }
  // An empty line has no characters to take a scale from, yet still needs its height.
  if (line.scale <= 0) line.scale = baseScale;
  _lines.push_back(line);
}

void TextLayout::Break(const TextStyle& style, float maxWidth) {
  _lines.clear();
  const float baseScale = style.fontSize / Font::kBaseSize;
  const int n = static_cast<int>(_chars.size());
  int lineBegin = 0, lastSpace = -1;
  float x = 0;
  for (int i = 0; i < n; ++i) {
    Char& c = _chars[static_cast<size_t>(i)];
    if (c.codepoint == '\n' || c.codepoint == '\r') {
      c.x = x;
      c.advance = 0;
      // A carriage return stays in the list with no width and ends no line, so "\r\n" breaks once.
      if (c.codepoint == '\r') continue;
      EndLine(lineBegin, i, baseScale);
      lineBegin = i + 1;
      x = 0;
      lastSpace = -1;
      continue;
    }
    const bool space = c.codepoint == ' ' || c.codepoint == '\t';
    const float advance =
        c.font->GetGlyph(space ? ' ' : c.codepoint).advance * c.scale * (c.codepoint == '\t' ? 4 : 1);
    auto kerning = [&]() {
      if (i == lineBegin) return 0.0f;
      const Char& p = _chars[static_cast<size_t>(i - 1)];
      return p.font == c.font && p.scale == c.scale ? c.font->Kerning(p.codepoint, c.codepoint) * c.scale
                                                    : 0.0f;
    };
    float kern = kerning();
    // Spaces never cause a break; they may hang past the edge. The test repeats because a word
    // moved down can still be too long, and then it is cut before this character. The loop ends at
    // the latest when i is the first on its line, so even a rectangle narrower than one glyph gets
    // one per line.
    while (!space && i > lineBegin && x + kern + advance > maxWidth + 0.01f) {
      if (lastSpace >= lineBegin) {
        // The space ends the line and takes no room; the word so far moves down.
        EndLine(lineBegin, lastSpace, baseScale);
        lineBegin = lastSpace + 1;
        lastSpace = -1;
        // With advances of 10, no kerning and a width of 60, the last letter of "aaa bbb" does not
        // fit at 60. The second word began at 40, so its letters move to 0 and 10 and the pen to
        // 20. If the space came just before i, nothing moves and the pen returns to 0.
        const float shift = lineBegin < i ? _chars[static_cast<size_t>(lineBegin)].x : x;
        for (int k = lineBegin; k < i; ++k) _chars[static_cast<size_t>(k)].x -= shift;
        x -= shift;
      } else {
        EndLine(lineBegin, i, baseScale);
        lineBegin = i;
        x = 0;
      }
      // The neighbour may now be on the previous line, in which case kerning no longer applies.
      kern = kerning();
    }
    c.x = x + kern;
    c.advance = advance;
    x = c.x + advance;
    if (space) lastSpace = i;
  }
  // Runs even for empty text, so _lines is never empty and Layout may use front() and back().
  EndLine(lineBegin, n, baseScale);
}

void TextLayout::Layout(std::string_view text, const TextStyle& style, Rect rect, const FontFamily& fonts) {
  _quads.clear();
  _lines.clear();
  _chars.clear();
  _width = _height = 0;
  if (!fonts.regular) return;
  Parse(text, style, fonts);
  Break(style, style.wordWrapping ? rect.width : std::numeric_limits<float>::infinity());

  const Font& metrics = *fonts.regular;
  const size_t lines = _lines.size();
  // The first line contributes its ascent, the last its descent, and each line after the first a
  // full line height at its own scale. The regular face supplies the metrics for bold text too.
  _height = metrics.ascent() * _lines.front().scale - metrics.descent() * _lines.back().scale;
  for (size_t l = 1; l < lines; ++l) _height += metrics.lineHeight() * _lines[l].scale;
  for (const Line& line : _lines) _width = std::max(_width, line.width);

  const int a = static_cast<int>(style.alignment);
  // Relies on the alignment values running row by row from the upper left: 5 gives column 2, row
  // 1, the middle right.
  const int column = a % 3, row = a / 3;  // 0 left / upper, 1 centre / middle, 2 right / lower
  // y points up. A text 40 high, centred in a rectangle from 0 to 100, has its top at 70.
  float top = row == 0   ? rect.yMax()
              : row == 1 ? rect.y + rect.height * 0.5f + _height * 0.5f
                         : rect.y + _height;
  float baseline = top - metrics.ascent() * _lines.front().scale;
  for (size_t l = 0; l < lines; ++l) {
    const Line& line = _lines[l];
    if (l > 0) baseline -= metrics.lineHeight() * line.scale;
    const float left = column == 0   ? rect.x
                       : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                                     : rect.xMax() - line.width;
    for (int k = line.begin; k < line.end; ++k) {
      // k only grows from line to line, so nothing later can be visible. Sizes and line breaks are
      // already settled by now.
      if (k >= style.maxVisibleCharacters) return;
      const Char& c = _chars[static_cast<size_t>(k)];
      if (c.codepoint == ' ' || c.codepoint == '\t' || c.codepoint == '\n' || c.codepoint == '\r') continue;
      const Font::Glyph& g = c.font->GetGlyph(c.codepoint);
      if (!g.visible) continue;
      const float x0 = left + c.x + g.x0 * c.scale, x1 = left + c.x + g.x1 * c.scale;
      const float y0 = baseline + g.y0 * c.scale, y1 = baseline + g.y1 * c.scale;
      const float lean = c.italic ? 0.2f : 0.0f;
      // Italics shear about the baseline: a corner 20 above it moves 4 right, one 5 below it moves
      // 1 left.
      const float b = lean * (y0 - baseline), t = lean * (y1 - baseline);
      GlyphQuad& q = _quads.emplace_back();
      q.corners[0] = {x0 + b, y0};
      q.corners[1] = {x1 + b, y0};
      q.corners[2] = {x1 + t, y1};
      q.corners[3] = {x0 + t, y1};
      q.uvMin = g.uvMin;
      q.uvMax = g.uvMax;
      q.color = c.color;
      q.characterIndex = k;
    }
  }
}

}  // namespace Engine
