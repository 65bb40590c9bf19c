#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/PropertyValue.h"

namespace Engine {

// Named values in the order they were given; the wire keeps that order. Setting a name that is
// already there replaces its value in place, so a list never holds a name twice.
class PropertyList {
 public:
  using Entry = std::pair<std::string, PropertyValue>;

  PropertyList() = default;
  PropertyList(std::initializer_list<Entry> entries);

  PropertyList& Set(std::string_view name, PropertyValue value);
  const PropertyValue* Find(std::string_view name) const;
  bool empty() const { return _entries.empty(); }
  size_t size() const { return _entries.size(); }
  std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return _entries.end(); }

 private:
  std::vector<Entry> _entries;
};

}  // namespace Engine
