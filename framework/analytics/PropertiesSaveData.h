#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelsoft::Analytics {

// The "AnalyticsProperties" section: the platform JSON writer's form, members in this order,
// date-times as ISO 8601 round-trip UTC text ("2026-12-25T08:00:00.5Z").
struct PropertiesSaveData {
  int32_t LaunchCount = 0;
  int64_t SessionStart = 0;  // ticks, UTC
  int64_t FirstSeen = 0;
  int64_t LastSeen = 0;
  double SecondsPlayed = 0.0;
  int32_t NextLoggedMinute = 0;
  uint32_t RvCount = 0;

  std::string ToJson() const;
  // Members in any order, names matched exactly first, else ignoring case; missing ones keep
  // their zero values. Throws Engine::CodecError for a text that is not such an object, a member
  // of the wrong type or range, or a SecondsPlayed that is not a number of seconds from 0 up to
  // the largest 32-bit int (the minutes are counted from its whole seconds).
  static PropertiesSaveData FromJson(std::string_view text);

  bool operator==(const PropertiesSaveData&) const = default;
};

}  // namespace Korvelsoft::Analytics
