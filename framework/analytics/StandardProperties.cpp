/*
 * Keeps the analytics record in memory, converts it to and from its saved JSON, and sends single
 * properties to the analytics service. Loading fills the members from the stored text, or starts a
 * new record if that throws, and then checks whether a new session has begun. The setters go
 * straight to the service and leave the saved members alone.
 */
#include "framework/analytics/StandardProperties.h"

#include "framework/analytics/AnalyticsService.h"
#include "framework/analytics/PropertiesSaveData.h"
#include "framework/core/CheatResistantClock.h"
#include "framework/core/Core.h"
#include "framework/logging/DevLog.h"
#include "framework/persistence/SaveDataWrapper.h"

namespace Korvelsoft::Analytics {

int64_t StandardProperties::NowUtc() {
  if (Core* core = Core::Instance()) return core->CurrentTimeUtc();
  return CheatResistantClock::Sources::Device().deviceUtcTicks();
}

void StandardProperties::CheckSession() {
  const int64_t now = NowUtc();
  if (now == LastSeen) return;
  // The gap is 3 * 60 * 10,000,000 = 1,800,000,000 ticks, and a difference of exactly that much
  // starts a session. A clock that went back gives a negative difference, which counts as no gap.
  if (now - LastSeen < SESSION_GAP_TICKS) return;
  SessionStart = now;
  IsFirstSession = false;
}

void StandardProperties::SetStartAppVersion(const std::string& appVersion) {
  if (appVersion.empty()) {
    DevLog::LogError(LOG_CATEGORY, "No app version was given.");
    return;
  }
  service.SetProperty(START_APP_VERSION, appVersion);
}

void StandardProperties::SetSegment(const std::string& segment) {
  if (segment.empty()) {
    DevLog::LogError(LOG_CATEGORY, "No segment was given.");
    return;
  }
  service.SetProperty(SEGMENT, segment);
}

void StandardProperties::SetRVCount(uint32_t rvCount) {
  service.SetProperty(RV_COUNT, rvCount);
}

// LastSeen becomes the present, so the CheckSession after a failed load finds next to no gap and
// leaves IsFirstSession as it was.
void StandardProperties::CreateNewSaveData() {
  LaunchCount = 1;
  SessionStart = NowUtc();
  FirstSeen = NowUtc();
  LastSeen = NowUtc();
  SecondsPlayed = 0.0;
  NextLoggedMinute = 0;
  RvCount = 0;
}

std::optional<std::string> StandardProperties::GetSaveData() {
  PropertiesSaveData data;
  data.LaunchCount = LaunchCount;
  data.SessionStart = SessionStart;
  data.FirstSeen = FirstSeen;
  data.LastSeen = LastSeen;
  data.SecondsPlayed = SecondsPlayed;
  data.NextLoggedMinute = NextLoggedMinute;
  data.RvCount = RvCount;
  return data.ToJson();
}

void StandardProperties::LoadSaveDataWrapper(const SaveDataWrapper& loaded) {
  try {
    // The whole text is parsed before the first member is assigned, so a parse that throws leaves
    // no half-loaded record.
    const PropertiesSaveData data = PropertiesSaveData::FromJson(loaded.data.value_or(""));
    LaunchCount = data.LaunchCount;
    SessionStart = data.SessionStart;
    FirstSeen = data.FirstSeen;
    LastSeen = data.LastSeen;
    SecondsPlayed = data.SecondsPlayed;
    NextLoggedMinute = data.NextLoggedMinute;
    // Sections of version 1 were written before RvCount was added; for them the member keeps the
    // value it had, 0 on a new object.
    if (loaded.version > 1) RvCount = data.RvCount;
  } catch (const std::exception& e) {
    // Analytics must never stop the start-up: a damaged record is begun again.
    DevLog::LogError(
        LOG_CATEGORY,
        std::string("The stored analytics properties could not be read, starting a new record: ") + e.what());
    CreateNewSaveData();
  }
  CheckSession();
}

}  // namespace Korvelsoft::Analytics
