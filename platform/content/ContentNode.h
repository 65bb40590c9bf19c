#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/codec/JsonValue.h"
#include "platform/content/ContentError.h"

namespace Engine {

// A place inside one parsed designer file: the value there, the file's name and the path that
// leads to it ("levels[2].waves[0]"). Every read checks what it finds and throws ContentError
// naming file, path and reason, so what a number or a text may be is decided here, once, for
// every loader. ContentDocument parses a file and hands out its root.
class ContentNode {
 public:
  // Every number a loader takes must be usable: beyond these bounds physics, the clock and the
  // casts to int overflow. Finite, and no larger than MAX_MAGNITUDE (speeds, sizes, forces,
  // canvas units); a world position within MAX_WORLD_COORDINATE of the origin, inside any arena;
  // a duration no longer than MAX_SECONDS. Fields with rules of their own narrow these further.
  static constexpr double MAX_MAGNITUDE = 1e6;
  static constexpr float MAX_WORLD_COORDINATE = 1000.0f;
  static constexpr float MAX_SECONDS = 3600.0f;

  // `value` must outlive the node and every node taken from it.
  ContentNode(const JsonValue& value, std::string file, std::string path = "");

  const std::string& file() const { return _file; }
  const std::string& path() const { return _path; }

  [[noreturn]] void Fail(const std::string& reason) const;
  // At one of this object's fields, which need not exist.
  [[noreturn]] void Fail(const std::string& field, const std::string& reason) const;

  bool IsNull() const { return _value->IsNull(); }
  bool IsBool() const { return _value->IsBool(); }
  bool IsNumber() const { return _value->IsNumber(); }
  bool IsInteger() const { return _value->IsInteger(); }  // written without fraction or exponent
  bool IsString() const { return _value->IsString(); }
  bool IsArray() const { return _value->IsArray(); }
  bool IsObject() const { return _value->IsObject(); }
  // "null", "boolean", "number", "string", "array" or "object".
  const char* TypeName() const { return _value->TypeName(); }
  // Items of an array or members of an object; 0 for anything else.
  size_t size() const { return _value->size(); }

  // Objects. A field that is missing fails as "missing"; a node that is no object as "expected
  // an object".
  bool Has(const std::string& field) const;
  ContentNode operator[](const std::string& field) const;
  // Every member with its name, in the file's order.
  std::vector<std::pair<std::string, ContentNode>> Members() const;
  // Fails at the first member not among `fields` ("unknown field"), and for a node that is no
  // object ("expected an object, found array").
  void AllowOnly(std::initializer_list<std::string_view> fields) const;

  // Arrays: the items, each with its indexed path.
  ContentNode operator[](size_t index) const;
  std::vector<ContentNode> Items(bool allowEmpty = true) const;

  // This value, which must be of the kind asked for ("expected a number, found string") and within
  // the bounds above (an int's range for AsInteger).
  float AsNumber() const;
  double AsDouble() const;
  // A coordinate of a world position or direction, within MAX_WORLD_COORDINATE.
  float AsWorldCoordinate() const;
  int AsInteger() const;
  int64_t AsInteger64() const;
  std::string AsString() const;
  bool AsBool() const;
  // One of the above by type: bool, std::string, float, double, int or int64_t.
  template <class T>
  T As() const;

  // A field of this object. Without a fallback a missing field fails; with one it stands in.
  float Number(const std::string& field) const;
  float Number(const std::string& field, float fallback) const;
  // A number in [min, max].
  float Number(const std::string& field, float min, float max) const;
  // A duration in seconds, in [0, MAX_SECONDS]; with `positive`, 0 is refused too.
  float Seconds(const std::string& field, bool positive = false) const;
  float Seconds(const std::string& field, float fallback, bool positive = false) const;
  int Integer(const std::string& field) const;
  int Integer(const std::string& field, int fallback) const;
  int Integer(const std::string& field, int min, int max) const;
  std::string String(const std::string& field) const;
  std::string String(const std::string& field, std::string fallback) const;
  bool Bool(const std::string& field) const;
  bool Bool(const std::string& field, bool fallback) const;
  template <class T>
  T Get(const std::string& field) const {
    return (*this)[field].As<T>();
  }
  template <class T>
  T Get(const std::string& field, T fallback) const {
    return Has(field) ? (*this)[field].As<T>() : fallback;
  }

 private:
  std::string Join(const std::string& field) const;

  const JsonValue* _value;
  std::string _file;
  std::string _path;
};

template <class T>
T ContentNode::As() const {
  if constexpr (std::is_same_v<T, bool>)
    return AsBool();
  else if constexpr (std::is_same_v<T, std::string>)
    return AsString();
  else if constexpr (std::is_same_v<T, float>)
    return AsNumber();
  else if constexpr (std::is_same_v<T, double>)
    return AsDouble();
  else if constexpr (std::is_same_v<T, int>)
    return AsInteger();
  else if constexpr (std::is_same_v<T, int64_t>)
    return AsInteger64();
  else
    static_assert(!sizeof(T), "ContentNode reads bool, std::string, float, double, int and int64_t");
}

}  // namespace Engine
