#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// One typed analytics value. Made through the named factories only, so a call site says which of
// the wire types it means (a literal 5 is never silently a bool or a float).
class PropertyValue {
 public:
  enum class Kind { Null, Bool, Int, Long, Float, Double, String, List };

  static PropertyValue Null() { return PropertyValue(std::monostate{}); }
  static PropertyValue Bool(bool v) { return PropertyValue(v); }
  static PropertyValue Int(int32_t v) { return PropertyValue(v); }
  static PropertyValue Long(int64_t v) { return PropertyValue(v); }
  static PropertyValue Float(float v) { return PropertyValue(v); }
  static PropertyValue Double(double v) { return PropertyValue(v); }
  static PropertyValue String(std::string v) { return PropertyValue(std::move(v)); }
  // A JSON array, e.g. the names of the traps standing at the end of a level.
  static PropertyValue List(std::vector<PropertyValue> items) { return PropertyValue(std::move(items)); }

  Kind kind() const { return static_cast<Kind>(_value.index()); }
  bool AsBool() const { return std::get<bool>(_value); }
  int32_t AsInt() const { return std::get<int32_t>(_value); }
  int64_t AsLong() const { return std::get<int64_t>(_value); }
  float AsFloat() const { return std::get<float>(_value); }
  double AsDouble() const { return std::get<double>(_value); }
  const std::string& AsString() const { return std::get<std::string>(_value); }
  const std::vector<PropertyValue>& AsList() const { return std::get<std::vector<PropertyValue>>(_value); }

  bool operator==(const PropertyValue&) const = default;

 private:
  using Storage = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::vector<PropertyValue>>;
  explicit PropertyValue(Storage v) : _value(std::move(v)) {}
  Storage _value;
};

}  // namespace Engine
