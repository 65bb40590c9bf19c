#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/CultureInfo.h"
#include "platform/text/TimeSpan.h"

namespace Engine {

namespace FormatArgDetail {
// Hides Engine's own ToString overloads, so only argument-dependent lookup can find a free one.
void ToString() = delete;

template <class T>
concept HasToStringMember = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept HasToStringFree = requires(const T& v) {
  { ToString(v) } -> std::convertible_to<std::string>;
};

template <class T>
std::string TextOf(const T& v) {
  if constexpr (HasToStringMember<T>)
    return v.ToString();
  else
    return ToString(v);
}
}  // namespace FormatArgDetail

// One argument of a composite format. Numbers, booleans, characters and spans are stored by value
// (no allocation); texts are copied, so a list of arguments may outlive the strings it was made
// from. Records take part through a `std::string ToString() const` member or a free
// `ToString(const T&)` found by argument-dependent lookup; like texts, they ignore the format specifier.
class FormatArg {
 public:
  enum class Kind : uint8_t { Null, Bool, Char, Int, UInt, Single, Double, Text, Span };

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(float v) : _kind(Kind::Single) { _value.f = v; }
  FormatArg(double v) : _kind(Kind::Double) { _value.d = v; }
  FormatArg(const char* v) : _kind(v ? Kind::Text : Kind::Null) {
    if (v) _text = v;
  }
  FormatArg(std::string_view v) : _kind(Kind::Text), _text(v) {}
  FormatArg(const std::string& v) : _kind(Kind::Text), _text(v) {}
  FormatArg(std::string&& v) : _kind(Kind::Text), _text(std::move(v)) {}
  FormatArg(TimeSpan v) : _kind(Kind::Span) { _value.i = v.Ticks(); }

  // Every integer type; `bool` prints "True"/"False" and `char` is a character, as on the platform.
  template <std::integral T>
  FormatArg(T v) {
    if constexpr (std::same_as<T, bool>) {
      _kind = Kind::Bool;
      _value.b = v;
    } else if constexpr (std::same_as<T, char>) {
      _kind = Kind::Char;
      _value.c = v;
    } else if constexpr (std::is_signed_v<T>) {
      _kind = Kind::Int;
      _width = sizeof(T);
      _value.i = v;
    } else {
      _kind = Kind::UInt;
      _width = sizeof(T);
      _value.u = v;
    }
  }

  template <class T>
  requires(!std::is_arithmetic_v<T> && !std::convertible_to<const T&, std::string_view> &&
           !std::same_as<T, TimeSpan> && !std::same_as<T, FormatArg> &&
           (FormatArgDetail::HasToStringMember<T> || FormatArgDetail::HasToStringFree<T>))
      FormatArg(const T& v)
      : _kind(Kind::Text), _text(FormatArgDetail::TextOf(v)) {}

  Kind kind() const { return _kind; }
  bool IsNull() const { return _kind == Kind::Null; }

  // Appends the argument's text; numbers and spans use `format` (empty for none) and `culture`.
  void AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const;
  std::string ToString(std::string_view format = {},
                       const CultureInfo& culture = CultureInfo::CurrentCulture()) const;

 private:
  Kind _kind = Kind::Null;
  uint8_t _width = 0;
  union {
    bool b;
    char c;
    int64_t i;
    uint64_t u;
    float f;
    double d;
  } _value{};
  std::string _text;
};

}  // namespace Engine
