#pragma once

namespace Korvelsoft::Analytics {

class AnalyticsHandler;
class StandardProperties;

// Adds the frame time to the seconds played and, at each new whole minute of total play, reports
// the play-time properties and, at chosen minute marks, a "Minutes_Played" event. It talks to the
// handler directly: the service's tracking switch does not apply, each platform's consent does.
class PlayTimeTracker {
 public:
  static constexpr const char* FIRST_SESSION_MINUTES = "First_Session_Minutes";
  static constexpr const char* GAME_TIME = "Game_Time";
  static constexpr const char* MINUTES_PLAYED = "Minutes_Played";
  static constexpr const char* LOG_CATEGORY = "AnalyticsCore";
  static constexpr int FIRST_SESSION_MAX_MINUTES = 10;

  PlayTimeTracker(AnalyticsHandler& handler, StandardProperties& properties)
      : handler(handler), properties(properties) {}

  // A delta that is negative or not a number is ignored.
  void Update(float deltaTime);
  void SetFirstSessionMinutes(int minutes);
  void SetGameTime(int minutes);
  void SendMinutesPlayed(int minutes);
  // 1 to 10 (and negative values), every 5th to 30, every 10th to 60, every 20th to 120.
  static bool ShouldTrackMinutesPlayed(int minute);

  AnalyticsHandler& handler;
  StandardProperties& properties;
};

}  // namespace Korvelsoft::Analytics
