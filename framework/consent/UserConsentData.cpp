/*
 * Converts the two consent answers to and from JSON. Reading is strict about values and lenient
 * about absence: a bad status throws and no data is returned, while a missing one keeps its
 * default.
 */
#include "framework/consent/UserConsentData.h"

#include "platform/codec/CodecError.h"
#include "platform/codec/Json.h"

namespace Korvelsoft::UserConsent {

const char* ToText(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Undefined:
      return "Undefined";
    case ConsentStatus::Denied:
      return "Denied";
    case ConsentStatus::Accepted:
      return "Accepted";
  }
  // Reached only by a number cast to the enum that matches no enumerator, such as 7.
  return "Unknown";
}

namespace {

using Json = Engine::Json::Value;

void ReadStatus(const Json& json, const char* name, ConsentStatus& out) {
  const Json* member = Engine::Json::FindMember(json, name);
  if (!member) return;
  // A status out of range would pass for neither answer nor "unanswered".
  bool valid = false;
  // Unsigned values are tested in their own type first, so a number too large for int64_t is
  // refused before GetInt64 is called on it. 1 passes here and -1 passes in the signed branch; a
  // member that is no integer leaves valid false.
  if (member->IsUnsigned())
    valid = member->GetUint64() <= 1;
  else if (member->IsInteger())
    valid = member->GetInt64() >= -1 && member->GetInt64() <= 1;
  if (!valid) throw Engine::CodecError(std::string("UserConsentData.") + name + " must be -1, 0 or 1");
  out = static_cast<ConsentStatus>(member->GetInt64());
}

}  // namespace

std::string UserConsentData::ToJson() const {
  Json json = Json::MakeObject();
  json["GdprAccepted"] = static_cast<int32_t>(GdprAccepted);
  json["AgeRestrictedAccepted"] = static_cast<int32_t>(AgeRestrictedAccepted);
  return Engine::Json::Dump(json);
}

UserConsentData UserConsentData::FromJson(std::string_view text) {
  Json json = Engine::Json::Parse(text);
  if (!json.IsObject())
    throw Engine::CodecError(std::string("UserConsentData must be an object, found ") + json.TypeName());
  UserConsentData data;
  ReadStatus(json, "GdprAccepted", data.GdprAccepted);
  ReadStatus(json, "AgeRestrictedAccepted", data.AgeRestrictedAccepted);
  return data;
}

}  // namespace Korvelsoft::UserConsent
