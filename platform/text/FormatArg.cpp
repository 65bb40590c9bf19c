/*
 * Writes a stored argument as text by switching on its kind: numbers and spans go to their
 * formatters, the rest is appended directly and ignores the format.
 */
#include "platform/text/FormatArg.h"

#include "platform/text/NumberFormatter.h"

namespace Engine {

void FormatArg::AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const {
  switch (_kind) {
    case Kind::Null:
      return;
    case Kind::Bool:
      out += _value.b ? "True" : "False";
      return;
    case Kind::Char:
      out.push_back(_value.c);
      return;
    // The byte width lets hexadecimal show just the bits of the source type: a 16-bit -1 with "X"
    // gives FFFF, not sixteen F's.
    case Kind::Int:
      NumberFormatter::AppendInt64(out, _value.i, _width, format, culture);
      return;
    case Kind::UInt:
      NumberFormatter::AppendUInt64(out, _value.u, _width, format, culture);
      return;
    case Kind::Single:
      NumberFormatter::AppendSingle(out, _value.f, format, culture);
      return;
    case Kind::Double:
      NumberFormatter::AppendDouble(out, _value.d, format, culture);
      return;
    case Kind::Text:
      out += _text;
      return;
    // A span keeps its ticks in the same union member as a signed integer.
    case Kind::Span:
      TimeSpan(_value.i).AppendTo(out, format, culture);
      return;
  }
}

std::string FormatArg::ToString(std::string_view format, const CultureInfo& culture) const {
  std::string out;
  AppendTo(out, format, culture);
  return out;
}

}  // namespace Engine
