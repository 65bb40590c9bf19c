/*
 * Implements the part of the asset registry that does not depend on the asset's type. Entries hold
 * untyped pointers beside their type and kind, and these are checked before an entry is handed out
 * or replaced.
 */
#include "platform/vars/Assets.h"

#include <stdexcept>

#include "platform/engine/DemangledName.h"

namespace Engine {

Assets::Assets() = default;
Assets::~Assets() = default;

Assets& Assets::Instance() {
  static Assets instance;
  return instance;
}

Assets::Entry* Assets::Find(std::string_view name) {
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

const Assets::Entry* Assets::Find(std::string_view name) const {
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

void Assets::Insert(std::string_view name, Entry entry) {
  // emplace leaves an existing entry untouched, so callers look the name up first.
  _entries.emplace(std::string(name), std::move(entry));
}

void Assets::Store(std::string_view name, const std::type_info& type, std::shared_ptr<void> object) {
  if (Entry* entry = Find(name)) {
    // The kind matters even when the type matches: a settings asset of the same type is refused,
    // as callers hold references to it.
    if (entry->kind != Kind::Object || *entry->type != type) Mismatch(name, *entry, type);
    // Whoever got the former object through Get still shares its ownership.
    entry->object = std::move(object);
    return;
  }
  Insert(name, Entry{&type, Kind::Object, std::move(object)});
}

void Assets::Clear() {
  // Destroy outside the map: an asset's destructor may still look something up.
  auto gone = std::move(_entries);
  // A moved-from map has unspecified contents; clearing it makes lookups from the destructors find
  // an empty registry.
  _entries.clear();
}

void Assets::Mismatch(std::string_view name, const Entry& entry, const std::type_info& wanted) {
  std::string message = "asset \"" + std::string(name) + "\" is a " + DemangledName(*entry.type);
  // Equal types get here only from Store, when the kind differs.
  if (*entry.type == wanted)
    message += " held by reference and cannot be replaced";
  else
    message += ", not a " + DemangledName(wanted);
  throw std::logic_error(message);
}

}  // namespace Engine
