#pragma once
#include <string>

#include "platform/text/TimeSpan.h"

namespace Korvelsoft {

// A span as text in one of three composite formats, by its largest non-zero unit. The formats
// get six arguments: {0} days, {1} hours, {2} total hours, {3} minutes, {4} total minutes,
// {5} seconds (components keep the span's sign).
struct TimeFormatter {
  std::string formatDays = "{0:0} days";
  std::string formatHours = "{2:0} hours";
  std::string formatSeconds = "{3:0}:{5:00}";

  std::string Format(Engine::TimeSpan span) const;
};

}  // namespace Korvelsoft
