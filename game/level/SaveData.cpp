/*
 * Converts the save record to JSON and back. Reading starts from a default record and overwrites
 * the members found, each checked for type; a failed check throws before anything is returned, so
 * the caller's own record stays untouched.
 */
#include "game/level/SaveData.h"

#include <limits>

#include "platform/codec/CodecError.h"
#include "platform/codec/Json.h"

namespace Pitfray {
namespace {

using Json = Engine::Json::Value;

// Names match exactly first, else ignoring case, as the platform's reader matches fields.
void ReadInt(const Json& json, const char* name, int& out) {
  const Json* it = Engine::Json::FindMember(json, name);
  if (!it) return;
  bool fits = false;
  // The range is checked at 64 bits before narrowing: 2147483647 passes, while 2147483648 would
  // not fit an int and is refused. Unsigned values are compared as unsigned, so a huge one cannot
  // pass as negative.
  if (it->IsUnsigned())
    fits = it->GetUint64() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  else if (it->IsInteger())
    fits = it->GetInt64() >= std::numeric_limits<int>::min() &&
           it->GetInt64() <= std::numeric_limits<int>::max();
  // Also reached by a value of neither integer kind, such as a string, since `fits` is then still
  // false.
  if (!fits) throw Engine::CodecError(std::string("SaveData.") + name + " must be a 32-bit integer");
  out = static_cast<int>(it->GetInt64());
}

void ReadBool(const Json& json, const char* name, bool& out) {
  const Json* it = Engine::Json::FindMember(json, name);
  if (!it) return;
  if (!it->IsBool()) throw Engine::CodecError(std::string("SaveData.") + name + " must be true or false");
  out = it->GetBool();
}

}  // namespace

std::string SaveData::ToJson() const {
  Json json = Json::MakeObject();
  json["playerGold"] = playerGold;
  json["levelIndex"] = levelIndex;
  json["firstTimeUser"] = firstTimeUser;
  json["totalLevelsPlayed"] = totalLevelsPlayed;
  return Engine::Json::Dump(json);
}

SaveData SaveData::FromJson(std::string_view text) {
  Json json = Engine::Json::Parse(text);
  if (!json.IsObject())
    throw Engine::CodecError(std::string("SaveData must be an object, found ") + json.TypeName());
  SaveData data;
  ReadInt(json, "playerGold", data.playerGold);
  ReadInt(json, "levelIndex", data.levelIndex);
  ReadBool(json, "firstTimeUser", data.firstTimeUser);
  ReadInt(json, "totalLevelsPlayed", data.totalLevelsPlayed);
  return data;
}

}  // namespace Pitfray
