/*
 * Copies text byte by byte, replacing control characters with visible escapes.
 */
#include "platform/text/OneLine.h"

#include <cstdio>

namespace Engine {

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    switch (c) {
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
        // The unsigned type of c keeps UTF-8 bytes from 0x80 up out of this range, so they pass
        // through unchanged.
        if (c < 0x20 || c == 0x7F) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

}  // namespace Engine
