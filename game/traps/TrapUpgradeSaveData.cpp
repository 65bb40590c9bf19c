/*
 * Turns the list of kind names and levels into JSON text and back. Reading checks the shape and
 * every level before it returns, so a caller gets a complete record or an exception, never a
 * partly filled one.
 */
#include "game/traps/TrapUpgradeSaveData.h"

#include <limits>

#include "platform/codec/CodecError.h"
#include "platform/codec/Json.h"

namespace Pitfray {

using Json = Engine::Json::Value;

std::string TrapUpgradeSaveData::ToJson() const {
  Json json = Json::MakeObject();
  for (const auto& [kind, level] : levels) json[kind] = level;
  return Engine::Json::Dump(json);
}

TrapUpgradeSaveData TrapUpgradeSaveData::FromJson(std::string_view text) {
  const Json json = Engine::Json::Parse(text);
  if (!json.IsObject())
    throw Engine::CodecError(std::string("TrapUpgrades must be an object, found ") + json.TypeName());
  TrapUpgradeSaveData data;
  for (const auto& [kind, value] : json.members()) {
    // No level below 0 is ever written: one means the section was damaged.
    const bool fits =
        value.IsInteger() && (value.IsUnsigned() ? value.GetUint64() <= INT32_MAX
                                                 : value.GetInt64() >= 0 && value.GetInt64() <= INT32_MAX);
    if (!fits) throw Engine::CodecError("TrapUpgrades." + kind + " must be a level of 0 or more");
    // The check above bounds the value to 0 to 2147483647, so the cast loses nothing; 3000000000
    // has already thrown.
    data.levels.emplace_back(kind, static_cast<int>(value.GetInt64()));
  }
  return data;
}

}  // namespace Pitfray
