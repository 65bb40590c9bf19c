#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/analytics/AnalyticsValue.h"

namespace Korvelsoft::Analytics {

// Named event parameters in the order they were added; the wire keeps that order.
class AnalyticsData {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsData() = default;
  // Throws std::invalid_argument for a name given twice.
  AnalyticsData(std::initializer_list<Entry> entries);

  // Throws std::invalid_argument when the name is already there.
  void Add(std::string name, AnalyticsValue value);
  // Replaces the value in place, or appends.
  void Set(std::string_view name, AnalyticsValue value);
  const AnalyticsValue* Find(std::string_view name) const;

  bool empty() const { return _entries.empty(); }
  size_t size() const { return _entries.size(); }
  std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return _entries.end(); }

  bool operator==(const AnalyticsData&) const = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace Korvelsoft::Analytics
