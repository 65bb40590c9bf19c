/*
 * Keeps named values in a vector searched from the front, which preserves order at a cost that
 * grows with the list.
 */
#include "platform/net/PropertyList.h"

namespace Engine {

PropertyList::PropertyList(std::initializer_list<Entry> entries) {
  for (const auto& [name, value] : entries) Set(name, value);
}

PropertyList& PropertyList::Set(std::string_view name, PropertyValue value) {
  for (auto& entry : _entries) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return *this;
    }
  }
  _entries.emplace_back(std::string(name), std::move(value));
  return *this;
}

// The pointer refers into the vector, so a later Set that adds a name can invalidate it.
const PropertyValue* PropertyList::Find(std::string_view name) const {
  for (const auto& entry : _entries)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

}  // namespace Engine
