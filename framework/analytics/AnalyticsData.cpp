/*
 * Keeps named values in a vector that is searched from the front. Add refuses a name that exists,
 * Set overwrites it, and the list constructor goes through Add, so names stay unique.
 */
#include "framework/analytics/AnalyticsData.h"

#include <stdexcept>

namespace Korvelsoft::Analytics {

AnalyticsData::AnalyticsData(std::initializer_list<Entry> entries) {
  for (const auto& [name, value] : entries) Add(name, value);
}

void AnalyticsData::Add(std::string name, AnalyticsValue value) {
  if (Find(name))
    throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
  _entries.emplace_back(std::move(name), std::move(value));
}

void AnalyticsData::Set(std::string_view name, AnalyticsValue value) {
  for (auto& entry : _entries) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  _entries.emplace_back(std::string(name), std::move(value));
}

// The pointer refers into the vector, so a later Add or Set that appends may invalidate it.
const AnalyticsValue* AnalyticsData::Find(std::string_view name) const {
  for (const auto& entry : _entries)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

}  // namespace Korvelsoft::Analytics
