/*
 * Holds a JSON value as a kind tag and a union in which strings, arrays and objects are owned heap
 * pointers. Copying clones what the pointer refers to, moving takes the pointer and leaves null
 * behind, and Release frees it. The getters check the tag and throw CodecError on a mismatch,
 * while the mutators first turn a null into an empty container. The tag must always name the union
 * field in use, because reading, copying and freeing all trust it.
 */
#include "platform/codec/JsonValue.h"

#include "platform/codec/CodecError.h"

namespace Engine {
namespace {

[[noreturn]] void WrongKind(const char* expected, const JsonValue& value) {
  throw CodecError(std::string("expected ") + expected + ", found " + value.TypeName());
}

}  // namespace

JsonValue::JsonValue(std::string value) : _kind(Kind::String) {
  _data.string = new std::string(std::move(value));
}

JsonValue JsonValue::MakeArray(std::initializer_list<JsonValue> items) {
  JsonValue v;
  v._data.array = new std::vector<JsonValue>(items);
  // Set after the allocation: if `new` throws, the destructor of `v` must still see Null and free
  // nothing.
  v._kind = Kind::Array;
  return v;
}

JsonValue JsonValue::MakeObject() {
  JsonValue v;
  v._data.object = new std::vector<Member>();
  v._kind = Kind::Object;
  return v;
}

// Copying the union settles the plain kinds; for the heap kinds the borrowed pointer is then
// replaced by a clone. If cloning throws, no destructor runs for this half-built value, so the
// other value's data is not freed.
JsonValue::JsonValue(const JsonValue& other) : _kind(other._kind), _data(other._data) {
  switch (_kind) {
    case Kind::String:
      _data.string = new std::string(*other._data.string);
      break;
    case Kind::Array:
      _data.array = new std::vector<JsonValue>(*other._data.array);
      break;
    case Kind::Object:
      _data.object = new std::vector<Member>(*other._data.object);
      break;
    default:
      break;
  }
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
  // The copy is complete before this value changes, so a failed allocation leaves it as it was.
  if (this != &other) *this = JsonValue(other);
  return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
  if (this == &other) return *this;
  // `other` may live inside this value (v = std::move(v["a"])): take it before letting go.
  Kind kind = other._kind;
  Data data = other._data;
  // When `other` is inside this value, Release destroys it too; as a null it does not free the
  // data just taken.
  other._kind = Kind::Null;
  // Relies on the enum order: String, Array and Object come last, and a new kind that owns memory
  // must follow them.
  if (_kind >= Kind::String) Release();
  _kind = kind;
  _data = data;
  return *this;
}

// Moves the arrays and objects directly inside `value` to `out`, leaving nulls behind.
void JsonValue::MoveNestedOut(JsonValue& value, std::vector<JsonValue>& out) {
  auto take = [&out](JsonValue& child) {
    // Strings and plain values stay, since freeing them goes no deeper.
    if (child._kind == Kind::Array || child._kind == Kind::Object) out.push_back(std::move(child));
  };
  if (value._kind == Kind::Array) {
    for (JsonValue& item : *value._data.array) take(item);
  } else if (value._kind == Kind::Object) {
    for (Member& member : *value._data.object) take(member.second);
  }
}

void JsonValue::Release() noexcept {
  if (_kind == Kind::String) {
    delete _data.string;
  } else {
    // Nested arrays and objects are taken apart with a stack of our own, so that a deeply nested
    // document (a save that came from outside) cannot exhaust the call stack.
    std::vector<JsonValue> nested;
    MoveNestedOut(*this, nested);
    while (!nested.empty()) {
      // Taken off the stack before MoveNestedOut pushes its children, which may reallocate
      // `nested`. For [[[1]]] the stack holds [[1]], then [1], then nothing, and each `last` dies
      // with no container left inside, so destructor calls do not pile up with depth.
      JsonValue last = std::move(nested.back());
      nested.pop_back();
      MoveNestedOut(last, nested);
    }
    if (_kind == Kind::Array)
      delete _data.array;
    else
      delete _data.object;
  }
  _kind = Kind::Null;
}

const char* JsonValue::TypeName() const {
  switch (_kind) {
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return "boolean";
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Float:
      return "number";
    case Kind::String:
      return "string";
    case Kind::Array:
      return "array";
    case Kind::Object:
      return "object";
  }
  return "null";
}

bool JsonValue::GetBool() const {
  if (_kind != Kind::Boolean) WrongKind("a boolean", *this);
  return _data.boolean;
}

// An unsigned number above the int64_t range wraps, so 18446744073709551615 gives -1. A fraction
// is cut towards zero: 2.9 gives 2.
int64_t JsonValue::GetInt64() const {
  switch (_kind) {
    case Kind::Integer:
      return _data.integer;
    case Kind::Unsigned:
      return static_cast<int64_t>(_data.unsignedInteger);
    case Kind::Float:
      return static_cast<int64_t>(_data.number);
    default:
      WrongKind("a number", *this);
  }
}

uint64_t JsonValue::GetUint64() const {
  switch (_kind) {
    case Kind::Integer:
      return static_cast<uint64_t>(_data.integer);
    case Kind::Unsigned:
      return _data.unsignedInteger;
    case Kind::Float:
      return static_cast<uint64_t>(_data.number);
    default:
      WrongKind("a number", *this);
  }
}

double JsonValue::GetDouble() const {
  switch (_kind) {
    case Kind::Integer:
      return static_cast<double>(_data.integer);
    case Kind::Unsigned:
      return static_cast<double>(_data.unsignedInteger);
    case Kind::Float:
      return _data.number;
    default:
      WrongKind("a number", *this);
  }
}

const std::string& JsonValue::GetString() const {
  if (_kind != Kind::String) WrongKind("a string", *this);
  return *_data.string;
}

size_t JsonValue::size() const {
  if (_kind == Kind::Array) return _data.array->size();
  if (_kind == Kind::Object) return _data.object->size();
  return 0;
}

// operator[] casts its index to size_t, so -1 arrives as a huge number and fails this same bounds
// check.
const JsonValue& JsonValue::At(size_t index) const {
  const std::vector<JsonValue>& list = items();
  if (index >= list.size())
    throw CodecError("index " + std::to_string(index) + " is past the end of an array of " +
                     std::to_string(list.size()));
  return list[index];
}

JsonValue& JsonValue::At(size_t index) {
  return const_cast<JsonValue&>(static_cast<const JsonValue&>(*this).At(index));
}

const std::vector<JsonValue>& JsonValue::items() const {
  if (_kind != Kind::Array) WrongKind("an array", *this);
  return *_data.array;
}

// `what` completes the message, as in "cannot append an item to string". The reference lasts only
// while this value keeps its array.
std::vector<JsonValue>& JsonValue::MutableItems(const char* what) {
  if (_kind == Kind::Null) *this = MakeArray();
  if (_kind != Kind::Array) throw CodecError(std::string("cannot ") + what + " " + TypeName());
  return *_data.array;
}

void JsonValue::Push(JsonValue item) {
  // `item` is the callee's own value, so pushing a copy of an item of this same array survives the
  // vector growing.
  MutableItems("append an item to").push_back(std::move(item));
}

void JsonValue::Erase(size_t index) {
  std::vector<JsonValue>& list = MutableItems("erase an item of");
  if (index >= list.size())
    throw CodecError("index " + std::to_string(index) + " is past the end of the array");
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// A linear search. The pointer leads into the member vector, so adding or erasing members can
// invalidate it.
const JsonValue* JsonValue::Find(std::string_view name) const {
  if (_kind != Kind::Object) return nullptr;
  for (const Member& member : *_data.object)
    if (member.first == name) return &member.second;
  return nullptr;
}

const std::vector<JsonValue::Member>& JsonValue::members() const {
  if (_kind != Kind::Object) WrongKind("an object", *this);
  return *_data.object;
}

std::vector<JsonValue::Member>& JsonValue::MutableMembers(const char* what) {
  if (_kind == Kind::Null) *this = MakeObject();
  if (_kind != Kind::Object) throw CodecError(std::string("cannot ") + what + " " + TypeName());
  return *_data.object;
}

JsonValue& JsonValue::operator[](std::string_view name) {
  std::vector<Member>& list = MutableMembers("set a member of");
  for (Member& member : list)
    if (member.first == name) return member.second;
  // Growing the vector may move every member, so a reference from an earlier call must not be kept
  // across one that adds a name.
  return list.emplace_back(std::string(name), JsonValue()).second;
}

bool JsonValue::Erase(std::string_view name) {
  std::vector<Member>& list = MutableMembers("erase a member of");
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->first == name) {
      // Later members shift down by one, which keeps their order.
      list.erase(it);
      return true;
    }
  }
  return false;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
  using Kind = JsonValue::Kind;
  if (a.IsNumber() && b.IsNumber()) {
    // An integer is converted to double here, so 1 equals 1.0; NaN equals nothing, itself
    // included.
    if (a.IsFloat() || b.IsFloat()) return a.GetDouble() == b.GetDouble();
    // Two negative integers convert to uint64_t in the same way, so they match exactly when their
    // values do.
    if (a.kind() == b.kind()) return a.GetUint64() == b.GetUint64();
    const JsonValue& signedOne = a.kind() == Kind::Integer ? a : b;
    const JsonValue& unsignedOne = a.kind() == Kind::Integer ? b : a;
    // The sign is tested first, because -1 converted to uint64_t would equal 18446744073709551615.
    return signedOne.GetInt64() >= 0 && signedOne.GetUint64() == unsignedOne.GetUint64();
  }
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Kind::Null:
      return true;
    case Kind::Boolean:
      return a.GetBool() == b.GetBool();
    case Kind::String:
      return a.GetString() == b.GetString();
    case Kind::Array:
      // The vector comparison checks the sizes, then calls this operator for each pair of items.
      return a.items() == b.items();
    case Kind::Object:
      return a.members() == b.members();
    default:
      return false;
  }
}

}  // namespace Engine
