/*
 * Converts save sections to and from JSON in two layouts: a dictionary whose members are JSON
 * texts, and a dictionary with the records nested as objects. Both writers build their records
 * through HandlerRecord and both readers end in WrapperFromJson, so the record's rules live in one
 * place. The string layout is read in two steps, DeserializeStringDictionary and then
 * ConvertToWrapperDictionary, which turns an absent first result into an empty dictionary. Those
 * two steps catch and log errors, while the nested reader and the single-record reader let them
 * reach the caller.
 */
#include "framework/persistence/JSONStorage.h"

#include <limits>

#include "framework/logging/DevLog.h"
#include "framework/persistence/SaveDataExtensions.h"
#include "platform/codec/CodecError.h"
#include "platform/codec/Json.h"

namespace Korvelsoft {
namespace {

using Json = Engine::Json::Value;

Json WrapperToJson(const SaveDataWrapper& wrapper) {
  Json record = Json::MakeObject();
  // An absent text must stay distinct from an empty one: WrapperFromJson leaves `data` unset for
  // null but sets it for an empty string.
  record["data"] = Engine::Json::FromOptional(wrapper.data);
  record["version"] = wrapper.version;
  return record;
}

// The reader takes the members in any order, matches their names exactly first and else ignoring
// case (as the platform's reader does), ignores unknown ones and leaves missing ones at their
// defaults; a member of the wrong type is a reader error.
SaveDataWrapper WrapperFromJson(const Json& record) {
  if (!record.IsObject())
    throw Engine::CodecError(std::string("a section record must be an object, found ") + record.TypeName());
  SaveDataWrapper wrapper;
  if (const Json* it = Engine::Json::FindMember(record, "data")) {
    if (it->IsString())
      wrapper.data = it->GetString();
    else if (!it->IsNull())
      throw Engine::CodecError(std::string("'data' must be a string or null, found ") + it->TypeName());
  }
  if (const Json* it = Engine::Json::FindMember(record, "version")) {
    bool fits = false;
    // The unsigned case comes first and is compared unsigned, so a value beyond the int64 range
    // cannot turn negative and pass. 2147483647 fits and 2147483648 does not; a value of neither
    // integer kind, such as a string, leaves `fits` false.
    if (it->IsUnsigned())
      fits = it->GetUint64() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    else if (it->IsInteger())
      fits = it->GetInt64() >= std::numeric_limits<int32_t>::min() &&
             it->GetInt64() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw Engine::CodecError("'version' must be a 32-bit integer");
    wrapper.version = static_cast<int32_t>(it->GetInt64());
  }
  return wrapper;
}

Json HandlerRecord(ISaveDataHandler& handler) {
  // The version is read before the text; the dirty flag is left alone.
  return WrapperToJson(SaveDataExtensions::MakeSaveDataWrapper(handler, false));
}

}  // namespace

bool JSONStorage::SafeJSONExecute(const std::function<void()>& action) {
  try {
    // Whatever the action changed before it raised stays changed, so a caller has to discard or
    // tolerate a partial result.
    action();
    return true;
  } catch (const Engine::CodecError& e) {
    DevLog::LogError(LOG_CATEGORY, std::string("JSON reader exception:\n") + e.what());
  } catch (const std::exception& e) {
    DevLog::LogError(LOG_CATEGORY, std::string("Exception:\n") + e.what());
  }
  return false;
}

std::string JSONStorage::SerializeWrapper(const SaveDataWrapper& wrapper) {
  return Engine::Json::Dump(WrapperToJson(wrapper));
}

SaveDataWrapper JSONStorage::DeserializeWrapper(std::string_view text) {
  return WrapperFromJson(Engine::Json::Parse(text));
}

std::string JSONStorage::SerializeStringDictionary(const Handlers& handlers) {
  Json dictionary = Json::MakeObject();
  // The record is dumped to text first and stored as a string, so its quotes are escaped again in
  // the outer dump and a reader must parse twice.
  for (const auto& [key, handler] : handlers) dictionary[key] = Engine::Json::Dump(HandlerRecord(*handler));
  return Engine::Json::Dump(dictionary);
}

std::optional<JSONStorage::StringDictionary> JSONStorage::DeserializeStringDictionary(std::string_view text) {
  StringDictionary result;
  bool ok = SafeJSONExecute([&] {
    Json parsed = Engine::Json::Parse(text);
    if (!parsed.IsObject())
      throw Engine::CodecError(std::string("expected an object of strings, found ") + parsed.TypeName());
    for (const auto& [key, value] : parsed.members()) {
      if (!value.IsString() && !value.IsNull())
        throw Engine::CodecError("member '" + key + "' must be a string, found " + value.TypeName());
      // A null member is an absent text; it converts to nothing below.
      result.Set(key, value.IsNull() ? std::string() : value.GetString());
    }
  });
  // One member of the wrong type costs the whole dictionary: the entries set before it are dropped
  // with `result`.
  if (!ok) return std::nullopt;
  return result;
}

// Each entry gets its own SafeJSONExecute, and Set runs only after that entry's text has parsed,
// so a damaged section does not take the others with it.
JSONStorage::WrapperDictionary JSONStorage::ConvertToWrapperDictionary(
    const std::optional<StringDictionary>& old) {
  WrapperDictionary result;
  if (!old) return result;
  // Not a structured binding: clang 14 cannot capture one.
  for (const auto& entry : *old)
    SafeJSONExecute([&] { result.Set(entry.first, DeserializeWrapper(entry.second)); });
  return result;
}

std::string JSONStorage::SerializeWrapperDictionary(const Handlers& handlers) {
  Json dictionary = Json::MakeObject();
  for (const auto& [key, handler] : handlers) dictionary[key] = HandlerRecord(*handler);
  return Engine::Json::Dump(dictionary);
}

JSONStorage::WrapperDictionary JSONStorage::DeserializeWrapperDictionary(std::string_view text) {
  Json parsed = Engine::Json::Parse(text);
  if (!parsed.IsObject())
    throw Engine::CodecError(std::string("expected an object of section records, found ") +
                             parsed.TypeName());
  WrapperDictionary result;
  // No guard here: one bad record raises and the sections already read are lost, unlike in
  // ConvertToWrapperDictionary.
  for (const auto& [key, value] : parsed.members()) result.Set(key, WrapperFromJson(value));
  return result;
}

}  // namespace Korvelsoft
