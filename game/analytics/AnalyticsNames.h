/*
 * Compile-time text constants that GameAnalytics hands to the analytics service. Some serve as
 * event names, some as keys inside an event's data and some as user properties that SetProperty
 * keeps up to date. The text is what gets sent, so changing a value renames the event or property
 * in the collected data, while renaming a constant does not.
 */
#pragma once

namespace Pitfray::Analytics {

// The names of the game's events and properties; the tutorial ones are the values designers
// give the tutorials' property fields.
struct AnalyticsNames {
  static constexpr const char* LEVEL_STARTED = "Level_Started";
  static constexpr const char* LEVEL_FINISHED = "Level_Finished";
  static constexpr const char* SURVEY_EPICNESS = "Survey_Epicness";
  static constexpr const char* TUTORIAL_BEGIN = "Tutorial_Begin";
  // The sent text says Complete although the constant says END.
  static constexpr const char* TUTORIAL_END = "Tutorial_Complete";
  static constexpr const char* TOTAL_LEVELS_PLAYED = "Total_Levels_Played";
  static constexpr const char* CURRENCY_SOFT = "Currency_Soft";
  // Goes with both the start and the finish event, so the two can be compared level by level.
  static constexpr const char* LEVEL_ID = "Level_ID";
  static constexpr const char* COINS_EARNED = "Coins_Earned";
  static constexpr const char* TRAPS_USED = "Traps_Used";
  static constexpr const char* TRAPS_FINAL = "Traps_Final";
  static constexpr const char* ROUNDS_FINISHED = "Rounds_Finished";
  // Sent as a bool: true for a won level.
  static constexpr const char* WIN_LOSS = "Win_Loss";
  static constexpr const char* CAUSE_OF_DEATH = "Cause_of_Death";
  static constexpr const char* TUTORIAL_FIRSTTRAPPLACED = "Tutorial_FirstTrapPlaced";
  static constexpr const char* TUTORIAL_SECONDTRAPPLACED = "Tutorial_SecondTrapPlaced";
  static constexpr const char* TUTORIAL_TRAPREMOVED = "Tutorial_TrapRemoved";
  static constexpr const char* TUTORIAL_TRAPREPLACED = "Tutorial_TrapReplaced";
  static constexpr const char* TUTORIAL_TRAPSLISTBUTTONPRESSED = "Tutorial_TrapsListButtonPressed";
  static constexpr const char* TUTORIAL_TRAPUPGRADED = "Tutorial_TrapUpgraded";
  static constexpr const char* TUTORIAL_UPGRADINGCONFIRMED = "Tutorial_UpgradingConfirmed";
};

}  // namespace Pitfray::Analytics
