#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/persistence/AlwaysSavedSection.h"

namespace Korvelsoft::Analytics {

class AnalyticsService;

// The framework's own per-install analytics record (launches, first-seen and session times,
// seconds played, the next minute mark to report, rewarded videos), kept in the save section
// "AnalyticsProperties".
class StandardProperties : public AlwaysSavedSection {
 public:
  static constexpr const char* START_APP_VERSION = "Start_Version";
  static constexpr const char* SEGMENT = "Segment";
  static constexpr const char* RV_COUNT = "RV_Count";
  static constexpr const char* LOG_CATEGORY = "AnalyticsCore";
  static constexpr const char* SAVE_KEY = "AnalyticsProperties";
  static constexpr int32_t SAVE_VERSION = 2;  // 2 added RvCount
  // A check this soon after the record was made is still the first session.
  static constexpr int64_t SESSION_GAP_TICKS = 3LL * 60 * 10'000'000;

  explicit StandardProperties(AnalyticsService& service) : service(service) {}

  // Not saved: true until a session start is seen in this run.
  static inline bool IsFirstSession = true;

  // A session starts when the time now is 3 minutes or more past LastSeen.
  void CheckSession();
  void SetStartAppVersion(const std::string& appVersion);
  void SetSegment(const std::string& segment);
  void SetRVCount(uint32_t rvCount);

  std::string SaveDataKey() const override { return SAVE_KEY; }
  int32_t SaveDataVersion() const override { return SAVE_VERSION; }
  void CreateNewSaveData() override;
  std::optional<std::string> GetSaveData() override;
  // A section that does not read as the record is logged and a new record is started.
  void LoadSaveDataWrapper(const SaveDataWrapper& loaded) override;

  AnalyticsService& service;
  int32_t LaunchCount = 0;
  int64_t SessionStart = 0;  // ticks, UTC
  int64_t FirstSeen = 0;
  int64_t LastSeen = 0;
  double SecondsPlayed = 0.0;
  int32_t NextLoggedMinute = 0;
  uint32_t RvCount = 0;

 private:
  // The running Core's cheat-resistant UTC time; the device's without a Core.
  static int64_t NowUtc();
};

}  // namespace Korvelsoft::Analytics
