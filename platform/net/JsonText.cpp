/*
 * Appends JSON text to a caller's string, piece by piece, without ever clearing it. AppendValue
 * picks the writer by the value's kind and calls itself for list items. Strings are walked byte by
 * byte, with every byte above ASCII going through a UTF-8 check first, while numbers go through
 * std::to_chars, which ignores the locale.
 */
#include "platform/net/JsonText.h"

#include <charconv>
#include <cmath>

namespace Engine {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is damaged.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  size_t length;
  uint32_t min;
  uint32_t code;
  // The lead byte gives the length, the smallest code point that needs that length, and the first
  // payload bits. 0x80 to 0xC1 and 0xF5 upwards cannot start a valid sequence.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts at 2, becomes 130, then 8364, which is
    // U+20AC.
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms (E0 80 AF decodes to 0x2F, below 0x800), values past the Unicode range
  // (F4 90 80 80 is 0x110000) and surrogates (ED A0 80 is 0xD800).
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

template <class T>
void AppendShortest(std::string& out, T value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

void JsonText::AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      size_t length = Utf8SequenceLength(text, i);
      if (length == 0) {
        out += "\xEF\xBF\xBD";
        // Steps over one byte only, so valid text right after the damage survives. A cut-off E2 82
        // therefore yields two replacement characters.
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
    ++i;
  }
  out.push_back('"');
}

void JsonText::AppendInt(std::string& out, int64_t value) {
  // The longest int64_t text is 20 characters, sign included, so the conversion cannot run out of
  // room and its error code needs no check.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void JsonText::AppendFloat(std::string& out, float value) {
  AppendShortest(out, value);
}

void JsonText::AppendDouble(std::string& out, double value) {
  AppendShortest(out, value);
}

void JsonText::AppendValue(std::string& out, const PropertyValue& value) {
  switch (value.kind()) {
    case PropertyValue::Kind::Null:
      out += "null";
      break;
    case PropertyValue::Kind::Bool:
      out += value.AsBool() ? "true" : "false";
      break;
    case PropertyValue::Kind::Int:
      AppendInt(out, value.AsInt());
      break;
    case PropertyValue::Kind::Long:
      AppendInt(out, value.AsLong());
      break;
    case PropertyValue::Kind::Float:
      AppendFloat(out, value.AsFloat());
      break;
    case PropertyValue::Kind::Double:
      AppendDouble(out, value.AsDouble());
      break;
    case PropertyValue::Kind::String:
      AppendString(out, value.AsString());
      break;
    // Items may be lists themselves, and an empty list gives [].
    case PropertyValue::Kind::List: {
      out.push_back('[');
      bool first = true;
      for (const PropertyValue& item : value.AsList()) {
        if (!first) out.push_back(',');
        first = false;
        AppendValue(out, item);
      }
      out.push_back(']');
      break;
    }
  }
}

}  // namespace Engine
