#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Integers a JsonValue holds as numbers (a bool is a boolean).
template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool>;

// One JSON value: null, a boolean, a number, a string, an array, or an object whose members keep
// the order they were added in. A number remembers how the text wrote it (a negative integer, an
// integer of 0 or more, or one with a fraction or exponent) so it is written back the same way.
// Json parses and writes values; designer data is read through ContentNode, which names the
// failing field.
class JsonValue {
 public:
  enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
  using Member = std::pair<std::string, JsonValue>;

  JsonValue() noexcept {}
  JsonValue(std::nullptr_t) noexcept {}
  JsonValue(bool value) noexcept : _kind(Kind::Boolean) { _data.boolean = value; }
  template <JsonInteger T>
  JsonValue(T value) noexcept {
    if constexpr (std::is_signed_v<T>) {
      _kind = Kind::Integer;
      _data.integer = value;
    } else {
      _kind = Kind::Unsigned;
      _data.unsignedInteger = value;
    }
  }
  JsonValue(double value) noexcept : _kind(Kind::Float) { _data.number = value; }
  JsonValue(float value) noexcept : JsonValue(static_cast<double>(value)) {}
  JsonValue(std::string value);
  JsonValue(std::string_view value) : JsonValue(std::string(value)) {}
  JsonValue(const char* value) : JsonValue(std::string(value)) {}

  static JsonValue MakeArray(std::initializer_list<JsonValue> items = {});
  static JsonValue MakeObject();

  JsonValue(const JsonValue& other);
  JsonValue(JsonValue&& other) noexcept : _kind(other._kind), _data(other._data) { other._kind = Kind::Null; }
  JsonValue& operator=(const JsonValue& other);
  JsonValue& operator=(JsonValue&& other) noexcept;
  ~JsonValue() {
    if (_kind >= Kind::String) Release();
  }

  Kind kind() const { return _kind; }
  bool IsNull() const { return _kind == Kind::Null; }
  bool IsBool() const { return _kind == Kind::Boolean; }
  bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Unsigned || _kind == Kind::Float; }
  bool IsInteger() const { return _kind == Kind::Integer || _kind == Kind::Unsigned; }
  bool IsUnsigned() const { return _kind == Kind::Unsigned; }
  bool IsFloat() const { return _kind == Kind::Float; }
  bool IsString() const { return _kind == Kind::String; }
  bool IsArray() const { return _kind == Kind::Array; }
  bool IsObject() const { return _kind == Kind::Object; }
  // "null", "boolean", "number", "string", "array" or "object".
  const char* TypeName() const;

  // The value converted as a cast converts it; each throws CodecError for a value of another
  // kind (a number of any kind is a number).
  bool GetBool() const;
  int64_t GetInt64() const;
  uint64_t GetUint64() const;
  double GetDouble() const;
  const std::string& GetString() const;

  // Items of an array or members of an object; 0 for anything else.
  size_t size() const;
  bool empty() const { return size() == 0; }

  // Arrays. Items are reached by index (a template, so that [0] is not taken for a member name);
  // another kind or an index past the end throws CodecError.
  template <std::integral I>
  const JsonValue& operator[](I index) const {
    return At(static_cast<size_t>(index));
  }
  template <std::integral I>
  JsonValue& operator[](I index) {
    return At(static_cast<size_t>(index));
  }
  const JsonValue& At(size_t index) const;
  JsonValue& At(size_t index);
  const std::vector<JsonValue>& items() const;
  // Appends an item; null becomes an empty array first.
  void Push(JsonValue item);
  void Erase(size_t index);

  // Objects. The member of exactly that name, or null (also for another kind). A name the text
  // repeated holds its last value.
  const JsonValue* Find(std::string_view name) const;
  // The member's value, added as null when there is none; null becomes an empty object first.
  JsonValue& operator[](std::string_view name);
  const std::vector<Member>& members() const;  // throws CodecError for another kind
  // False when there was no such member.
  bool Erase(std::string_view name);

  // Numbers compare by value whatever their kind; objects compare member by member in order.
  friend bool operator==(const JsonValue& a, const JsonValue& b);

 private:
  void Release() noexcept;
  static void MoveNestedOut(JsonValue& value, std::vector<JsonValue>& out);
  std::vector<JsonValue>& MutableItems(const char* what);
  std::vector<Member>& MutableMembers(const char* what);

  Kind _kind = Kind::Null;
  union Data {
    bool boolean;
    int64_t integer;
    uint64_t unsignedInteger;
    double number;
    std::string* string;
    std::vector<JsonValue>* array;
    std::vector<Member>* object;
  } _data{};
};

}  // namespace Engine
