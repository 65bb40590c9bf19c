#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/codec/JsonSyntaxError.h"
#include "platform/codec/JsonValue.h"

namespace Engine {

// JSON with the platform writer's conventions. Objects keep their members in the order they were
// added (declaration order of the record they come from).
class Json {
 public:
  using Value = JsonValue;

  // No white space. Escapes as the platform writer: \" \\ \n \r \t \b \f, other control
  // characters as \u00xx, U+2028 and U+2029 as \u2028 and \u2029; everything else is written
  // as UTF-8, and bytes that are not UTF-8 become U+FFFD instead of failing the write (one for
  // each longest run that starts like a character and is cut short). A floating number is written
  // with as few digits as read back to the same double, "123.0" when whole, and in exponent form
  // when very large or small ("1e+15", "1e-05"); one that is not finite as null.
  static std::string Dump(const Value& value);
  // The same JSON as most writers make it, for people and other programs (run reports, the save
  // tool): U+2028 and U+2029 stay as they are. With an indent of 0 or more every member and item
  // goes on a line of its own, indented by that many spaces a level, and members read "name": value.
  static std::string Write(const Value& value, int indent = -1);
  // Throws JsonSyntaxError for text that is not exactly one JSON value. A member repeated in an
  // object keeps its first place and its last value.
  static Value Parse(std::string_view text);
  static std::optional<Value> TryParse(std::string_view text);

  // A member of an object as the platform reader matches record fields: the exact name first,
  // else the first member whose name differs only in ASCII case. Null when there is none or
  // `object` is not an object.
  static const Value* FindMember(const Value& object, std::string_view name);

  // An absent string is written as null.
  static Value FromOptional(const std::optional<std::string>& text);
  static std::optional<std::string> ToOptional(const Value& value);  // null and non-strings give none

  // Date-times are counted in ticks: 100-nanosecond units since 0001-01-01 00:00:00.
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
  static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  // The ISO 8601 round-trip form of a UTC time: "yyyy-MM-ddTHH:mm:ss", then "." and one to seven
  // fraction digits when the fraction is not zero (trailing zeros dropped), then "Z".
  static std::string FormatUtcDateTime(int64_t ticks);
  // Reads that form; also one without "Z" (taken as UTC) or with a "+HH:MM" / "-HH:MM" offset
  // (converted to UTC). None for anything else.
  static std::optional<int64_t> ParseUtcDateTime(std::string_view text);
};

// As Json::Write writes it: for messages and test output.
inline std::ostream& operator<<(std::ostream& out, const JsonValue& value) {
  return out << Json::Write(value);
}

}  // namespace Engine
