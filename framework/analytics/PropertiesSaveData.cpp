/*
 * Converts the saved analytics counters to JSON text and back. FromJson starts from a default
 * record and checks each member before storing it, so a missing member keeps its default and an
 * unsuitable one throws through Fail, which names it. The caller gets either a complete record or
 * an exception.
 */
#include "framework/analytics/PropertiesSaveData.h"

#include <cmath>
#include <limits>

#include "platform/codec/CodecError.h"
#include "platform/codec/Json.h"

namespace Korvelsoft::Analytics {
namespace {

using Json = Engine::Json::Value;

[[noreturn]] void Fail(const char* name, const char* reason) {
  throw Engine::CodecError(std::string("PropertiesSaveData.") + name + " " + reason);
}

template <class T>
void ReadInteger(const Json& json, const char* name, T& out) {
  const Json* member = Engine::Json::FindMember(json, name);
  if (!member) return;
  bool fits = false;
  // The unsigned case is tested first and compared as uint64_t, so a value above the signed 64-bit
  // range is refused instead of wrapping negative. For a uint32_t target, 4294967295 passes and
  // 4294967296 fails; -1 takes the signed branch and fails against the minimum of 0.
  if (member->IsUnsigned())
    fits = member->GetUint64() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  else if (member->IsInteger())
    fits = member->GetInt64() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
           member->GetInt64() <= static_cast<int64_t>(std::numeric_limits<T>::max());
  if (!fits) Fail(name, "must be an integer in range");
  // The range check above makes both casts lossless.
  out = static_cast<T>(member->IsUnsigned() ? static_cast<int64_t>(member->GetUint64()) : member->GetInt64());
}

void ReadDate(const Json& json, const char* name, int64_t& out) {
  const Json* member = Engine::Json::FindMember(json, name);
  if (!member) return;
  std::optional<int64_t> ticks;
  if (member->IsString()) ticks = Engine::Json::ParseUtcDateTime(member->GetString());
  // ticks stays empty for a member that is no string as well as for text that does not parse, so
  // both end here.
  if (!ticks) Fail(name, "must be a date-time");
  out = *ticks;
}

}  // namespace

std::string PropertiesSaveData::ToJson() const {
  Json json = Json::MakeObject();
  json["LaunchCount"] = LaunchCount;
  json["SessionStart"] = Engine::Json::FormatUtcDateTime(SessionStart);
  json["FirstSeen"] = Engine::Json::FormatUtcDateTime(FirstSeen);
  json["LastSeen"] = Engine::Json::FormatUtcDateTime(LastSeen);
  json["SecondsPlayed"] = SecondsPlayed;
  json["NextLoggedMinute"] = NextLoggedMinute;
  json["RvCount"] = RvCount;
  return Engine::Json::Dump(json);
}

PropertiesSaveData PropertiesSaveData::FromJson(std::string_view text) {
  Json json = Engine::Json::Parse(text);
  if (!json.IsObject())
    throw Engine::CodecError(std::string("PropertiesSaveData must be an object, found ") + json.TypeName());
  PropertiesSaveData data;
  ReadInteger(json, "LaunchCount", data.LaunchCount);
  ReadDate(json, "SessionStart", data.SessionStart);
  ReadDate(json, "FirstSeen", data.FirstSeen);
  ReadDate(json, "LastSeen", data.LastSeen);
  if (const Json* member = Engine::Json::FindMember(json, "SecondsPlayed")) {
    if (!member->IsNumber()) Fail("SecondsPlayed", "must be a number");
    const double seconds = member->GetDouble();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(seconds >= 0.0 && seconds <= std::numeric_limits<int32_t>::max()))
      Fail("SecondsPlayed", "must be from 0 to 2147483647 seconds");
    data.SecondsPlayed = seconds;
  }
  ReadInteger(json, "NextLoggedMinute", data.NextLoggedMinute);
  ReadInteger(json, "RvCount", data.RvCount);
  return data;
}

}  // namespace Korvelsoft::Analytics
