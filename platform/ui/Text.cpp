/*
 * Reduces rich text to the characters a reader sees, and measures it. One tag matcher decides what
 * counts as a tag; StripTags drops what it accepts, and the parsed text then feeds both the
 * character count and the cut for a gradual reveal. Strings are walked byte by byte, but
 * characters are counted at their first byte only. Nothing is cached: parsedText, characterCount
 * and visibleText each parse `text` again.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Engine {
namespace {

// Tag names the layout understands; anything else between angle brackets is shown as written.
constexpr std::array<std::string_view, 31> kTagNames = {
    "b",      "i",       "u",    "s",       "size",      "color",     "alpha",     "mark",
    "sup",    "sub",     "br",   "font",    "material",  "sprite",    "align",     "cspace",
    "mspace", "voffset", "nobr", "noparse", "lowercase", "uppercase", "smallcaps", "line-height",
    "indent", "margin",  "pos",  "width",   "style",     "link",      "rotate"};

bool IsTagName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kTagNames.begin(), kTagNames.end(), lower) != kTagNames.end();
}

// If a tag starts at `i`, its length and name; a tag has no line break or '<' inside.
bool MatchTag(std::string_view s, size_t i, size_t& length, std::string_view& name, bool& closing) {
  if (s[i] != '<') return false;
  size_t end = i + 1;
  while (end < s.size() && s[end] != '>' && s[end] != '<' && s[end] != '\n') ++end;
  // A '<' that meets another '<', a line break or the end of the text first is plain text: in "a <
  // b <i>" the first one fails here and the second is matched on its own.
  if (end >= s.size() || s[end] != '>') return false;
  std::string_view body = s.substr(i + 1, end - i - 1);
  closing = !body.empty() && body[0] == '/';
  if (closing) body.remove_prefix(1);
  size_t n = 0;
  while (n < body.size() && (std::isalpha(static_cast<unsigned char>(body[n])) || body[n] == '-')) ++n;
  // The name must end at '=', a space or the end of the body: "size=25" gives "size", while "b2"
  // and "#ff0000" are no tags.
  if (n == 0 || (n < body.size() && body[n] != '=' && body[n] != ' ')) return false;
  name = body.substr(0, n);
  if (!IsTagName(name)) return false;
  // Counts both brackets, so a caller adding it to `i` lands just after the '>': "<b>" gives 3.
  length = end - i + 1;
  return true;
}

bool Equals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool Text::MatchTag(std::string_view s, size_t i, size_t& length, std::string_view& name, bool& closing) {
  return i < s.size() && Engine::MatchTag(s, i, length, name, closing);
}

std::string Text::StripTags(std::string_view s, bool richText) {
  if (!richText) return std::string(s);
  std::string out;
  out.reserve(s.size());
  bool noparse = false;
  for (size_t i = 0; i < s.size();) {
    size_t length;
    std::string_view name;
    bool closing;
    // Inside noparse only its own closing tag still counts, so "<noparse><b></noparse>" yields
    // "<b>".
    if (s[i] == '<' && MatchTag(s, i, length, name, closing) &&
        (!noparse || (closing && Equals(name, "noparse")))) {
      if (Equals(name, "noparse")) noparse = !closing;
      if (!closing && Equals(name, "br")) out.push_back('\n');
      i += length;
      continue;
    }
    out.push_back(s[i++]);
  }
  return out;
}

int Text::CodePointCount(std::string_view utf8) {
  int n = 0;
  for (char c : utf8)
    if (!IsContinuation(c)) ++n;
  return n;
}

int Text::Utf16Length(std::string_view utf8) {
  int n = 0;
  for (char c : utf8) {
    if (IsContinuation(c)) continue;
    // Lead bytes from 0xF0 up start four-byte sequences, the code points above U+FFFF, which
    // UTF-16 writes as a surrogate pair.
    n += (static_cast<unsigned char>(c) >= 0xF0) ? 2 : 1;
  }
  return n;
}

std::string Text::parsedText() const {
  return StripTags(text, richText);
}

int Text::characterCount() const {
  return CodePointCount(parsedText());
}

std::string Text::visibleText() const {
  std::string parsed = parsedText();
  int limit = maxVisibleCharacters < 0 ? 0 : maxVisibleCharacters;
  int seen = 0;
  for (size_t i = 0; i < parsed.size(); ++i) {
    if (IsContinuation(parsed[i])) continue;
    // Cuts at the first byte of the first character over the limit, so the one before stays whole:
    // "éa" with limit 1 returns at i = 2, after both bytes of "é".
    if (seen == limit) return parsed.substr(0, i);
    ++seen;
  }
  return parsed;
}

}  // namespace Engine
