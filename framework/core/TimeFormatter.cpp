/*
 * Chooses a format by the first non-zero component, days before hours, then passes all six values
 * so that a custom format can use any placeholder.
 */
#include "framework/core/TimeFormatter.h"

#include "platform/text/String.h"

namespace Korvelsoft {

std::string TimeFormatter::Format(Engine::TimeSpan span) const {
  const std::string& format = span.Days() != 0 ? formatDays : span.Hours() != 0 ? formatHours : formatSeconds;
  return Engine::String::Format(format, span.Days(), span.Hours(), span.TotalHours(), span.Minutes(),
                                span.TotalMinutes(), span.Seconds());
}

}  // namespace Korvelsoft
