#pragma once
#include <string>
#include <vector>

#include "game/traps/EnumEntry.h"

namespace Pitfray {

// An ordered registry of names with ids, kept by authoring tools; the game does not read it.
class AutoEnum {
 public:
  using const_iterator = std::vector<EnumEntry>::const_iterator;

  // A position outside the registry throws std::out_of_range.
  EnumEntry& operator[](size_t index) { return entries.at(index); }
  const EnumEntry& operator[](size_t index) const { return entries.at(index); }
  int Count() const { return static_cast<int>(entries.size()); }
  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }
  void Add(EnumEntry enumEntry) { entries.push_back(std::move(enumEntry)); }

  // Drops the names not in `rebuild`, then numbers by position: when names are only appended or
  // removed, entry i is the one named rebuild[i] and its id is i.
  void RebuildFrom(const std::vector<std::string>& rebuild);

  std::vector<EnumEntry> entries;
};

}  // namespace Pitfray
