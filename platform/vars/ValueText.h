#pragma once
#include <concepts>
#include <string>
#include <type_traits>

#include "platform/engine/Math.h"

namespace Engine {

// The ordinary text form of a value, as the platform prints it with the invariant culture:
// integers in decimal, booleans "True" / "False", floats with 7 significant digits and doubles
// with 15 ("0.1", "1E-05", "1.234568E+08"), vectors "(1.00, 2.00)". Game types add their own
// `ToText` next to the type (found by argument-dependent lookup), e.g. enumerations by name.
std::string ToText(bool value);
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(const std::string& value);
std::string ToText(Vector2 value);
std::string ToText(Vector3 value);

template <std::integral I>
requires(!std::is_same_v<I, bool>) std::string ToText(I value) {
  return std::to_string(value);
}

// Text of any value: its `ToText`, an enumeration without one as its number, other types as
// the empty text.
template <class T>
std::string TextOf(const T& value) {
  if constexpr (requires { ToText(value); }) {
    return ToText(value);
  } else if constexpr (std::is_enum_v<T>) {
    return ToText(static_cast<std::underlying_type_t<T>>(value));
  } else {
    return {};
  }
}

}  // namespace Engine
