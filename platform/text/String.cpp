/*
 * Expands composite format strings by scanning once from left to right, copying literal text and
 * handing each item's argument its format string and the culture. The list entry points reject
 * null pointers, then pass through FormatSpan to AppendFormat, which does all the parsing. Output
 * goes straight to the end of the caller's string, so text appended before a malformed item is
 * still there when the exception leaves AppendFormat.
 */
#include "platform/text/String.h"

#include "platform/text/ArgumentNullException.h"
#include "platform/text/FormatException.h"

namespace Engine {
namespace {
// Alignment counts characters as the platform does (UTF-16 units), not bytes.
size_t TextWidth(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) {
    // UTF-8 continuation bytes are skipped, so a two-byte "é" counts 1 and a four-byte emoji
    // counts 1 + 1 = 2.
    if ((c & 0xC0) != 0x80) n++;
    if (c >= 0xF0) n++;  // a character outside the BMP is two units
  }
  return n;
}

constexpr int kLimit = 1000000;  // the platform stops reading an index or width here
}  // namespace

void String::AppendFormat(std::string& out, const CultureInfo& culture, std::string_view format,
                          std::span<const FormatArg> args) {
  const size_t len = format.size();
  size_t pos = 0;
  std::string itemFormat;
  while (true) {
    char ch = 0;
    while (pos < len) {
      ch = format[pos++];
      if (ch == '}') {
        if (pos < len && format[pos] == '}')
          pos++;
        else
          throw FormatException();
      }
      if (ch == '{') {
        if (pos < len && format[pos] == '{') {
          pos++;
        } else {
          // Steps back onto the brace so that pos == len below means only that the text has ended.
          // A lone "{" as the last character therefore reaches the item parser and throws.
          pos--;
          break;
        }
      }
      out.push_back(ch);
    }
    if (pos == len) break;
    pos++;
    if (pos == len || (ch = format[pos]) < '0' || ch > '9') throw FormatException();
    int index = 0;
    do {
      index = index * 10 + ch - '0';
      pos++;
      if (pos == len) throw FormatException();
      ch = format[pos];
    } while (ch >= '0' && ch <= '9' && index < kLimit);
    // Checked before the rest of the item is parsed. The loop above multiplies only values below
    // kLimit, so index stays under 10000000 and fits an int.
    if (index >= static_cast<int>(args.size())) throw FormatException::IndexOutOfRange();
    while (pos < len && (ch = format[pos]) == ' ') pos++;
    bool leftJustify = false;
    int width = 0;
    if (ch == ',') {
      pos++;
      while (pos < len && format[pos] == ' ') pos++;
      if (pos == len) throw FormatException();
      ch = format[pos];
      if (ch == '-') {
        leftJustify = true;
        pos++;
        if (pos == len) throw FormatException();
        ch = format[pos];
      }
      if (ch < '0' || ch > '9') throw FormatException();
      do {
        width = width * 10 + ch - '0';
        pos++;
        if (pos == len) throw FormatException();
        ch = format[pos];
      } while (ch >= '0' && ch <= '9' && width < kLimit);
    }
    while (pos < len && (ch = format[pos]) == ' ') pos++;
    itemFormat.clear();
    if (ch == ':') {
      pos++;
      while (true) {
        if (pos == len) throw FormatException();
        ch = format[pos++];
        if (ch == '{') {
          if (pos < len && format[pos] == '{')
            pos++;
          else
            throw FormatException();
        } else if (ch == '}') {
          // A doubled brace belongs to the item format, so "{0:0}}" reads "0}" as format text,
          // finds no closing brace and throws.
          if (pos < len && format[pos] == '}') {
            pos++;
          } else {
            pos--;
            break;
          }
        }
        itemFormat.push_back(ch);
      }
    }
    // Also catches leftovers such as "{0x}", digits beyond the limit, and text that ends in spaces
    // inside an item.
    if (ch != '}') throw FormatException();
    pos++;
    size_t start = out.size();
    args[index].AppendTo(out, itemFormat, culture);
    // The width is known only after the argument is written, so padding is added afterwards,
    // measured from start: "42" in "{0,5}" gets 3 spaces inserted before it, and in "{0,-5}" 3
    // appended. Longer text is never cut.
    size_t shown = TextWidth(std::string_view(out).substr(start));
    if (static_cast<size_t>(width) > shown) {
      size_t pad = width - shown;
      if (leftJustify)
        out.append(pad, ' ');
      else
        out.insert(start, pad, ' ');
    }
  }
}

std::string String::FormatSpan(const CultureInfo& culture, std::string_view format,
                               std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 8 * args.size());
  AppendFormat(out, culture, format, args);
  return out;
}

std::string String::FormatList(const std::string* format, const std::vector<FormatArg>* args,
                               const CultureInfo& culture) {
  if (!format) throw ArgumentNullException("format");
  return FormatList(std::string_view(*format), args, culture);
}

std::string String::FormatList(std::string_view format, const std::vector<FormatArg>* args,
                               const CultureInfo& culture) {
  if (!args) throw ArgumentNullException("args");
  return FormatSpan(culture, format, std::span<const FormatArg>(args->data(), args->size()));
}

}  // namespace Engine
