#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/PropertyValue.h"

namespace Engine {

// The few JSON writing rules the analytics wire needs, kept byte-exact: strings escaped the
// way a JSON encoder does (quote, backslash, control characters; other UTF-8 as it is, damaged
// UTF-8 replaced by U+FFFD so a batch is never rejected whole), floats and doubles in their
// shortest round-trip form, and NaN or infinity, which JSON cannot hold, as null.
class JsonText {
 public:
  static void AppendString(std::string& out, std::string_view text);
  static void AppendInt(std::string& out, int64_t value);
  static void AppendFloat(std::string& out, float value);
  static void AppendDouble(std::string& out, double value);
  static void AppendValue(std::string& out, const PropertyValue& value);
};

}  // namespace Engine
