/*
 * Turns frame times into minute reports: Update adds to the shared SecondsPlayed, compares the
 * whole minute with NextLoggedMinute and, on reaching it, moves that mark on and calls the three
 * report methods. Both values live in the StandardProperties object, so the tracker itself holds
 * no count.
 */
#include "framework/analytics/PlayTimeTracker.h"

#include <cmath>
#include <limits>

#include "framework/analytics/AnalyticsHandler.h"
#include "framework/analytics/StandardProperties.h"
#include "framework/logging/DevLog.h"

namespace Korvelsoft::Analytics {

void PlayTimeTracker::Update(float deltaTime) {
  // One bad frame time must not poison the total for good.
  if (!(deltaTime >= 0.0f) || std::isinf(deltaTime)) return;
  properties.SecondsPlayed += deltaTime;
  // Whole seconds as a 32-bit int; beyond its range (68 years of play) it stays at its end
  // rather than being undefined.
  constexpr double most = std::numeric_limits<int32_t>::max();
  const int32_t seconds = static_cast<int32_t>(std::fmin(properties.SecondsPlayed, most));
  const int minutes = seconds / 60;
  // A long frame reports only the minute it lands in: at 59 s with the mark at 1, a delta of 130 s
  // gives 189 s, so minute 3 goes out, 1 and 2 are skipped and the mark becomes 4.
  if (minutes < properties.NextLoggedMinute) return;
  properties.NextLoggedMinute = minutes + 1;
  SetFirstSessionMinutes(minutes);
  SetGameTime(minutes);
  SendMinutesPlayed(minutes);
}

void PlayTimeTracker::SetFirstSessionMinutes(int minutes) {
  if (minutes <= FIRST_SESSION_MAX_MINUTES && StandardProperties::IsFirstSession)
    handler.SetProperty(FIRST_SESSION_MINUTES, int32_t{minutes}, PlatformType::Standard);
}

void PlayTimeTracker::SetGameTime(int minutes) {
  handler.SetProperty(GAME_TIME, int32_t{minutes}, PlatformType::Standard);
}

void PlayTimeTracker::SendMinutesPlayed(int minutes) {
  if (!ShouldTrackMinutesPlayed(minutes)) {
    DevLog::Log(LOG_CATEGORY, "Minute '{0}' is not logged for MinutesPlayed user event.", minutes);
    return;
  }
  const AnalyticsData data{{"Minutes", int32_t{minutes}}};
  handler.SendEvent(MINUTES_PLAYED, &data, PlatformType::Standard);
}

bool PlayTimeTracker::ShouldTrackMinutesPlayed(int minute) {
  // While NextLoggedMinute is still 0, Update gets here with minute 0: the properties are set but
  // no event is sent.
  if (minute == 0) return false;
  if (minute <= 10) return true;
  if (minute <= 30) return minute % 5 == 0;
  if (minute <= 60) return minute % 10 == 0;
  if (minute <= 120) return minute % 20 == 0;
  return false;
}

}  // namespace Korvelsoft::Analytics
