/*
 * Reads values out of a parsed JSON tree and refuses the ones a loader could not use. A node holds
 * a pointer into the tree with its own copy of the file name and path, and stepping to a member or
 * item makes a new node with a longer path. The As methods check kind and range at the node
 * itself; the field methods step to the member first and then call them, so an error carries the
 * member's path. Failures leave through Fail, which throws ContentError, so code after a check can
 * rely on it.
 */
#include "platform/content/ContentNode.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine {
namespace {

// "2.5" for 2.5, "0" for 0: the shortest of the fixed six-decimal form.
std::string Format(float v) {
  // std::to_string gives six decimals, so 2.5 is "2.500000" and loses its zeros, while 0 goes from
  // "0.000000" through "0." to "0". The point stops the first loop, which keeps the zeros of a
  // whole number: 1000 stays "1000".
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A number as the error shows it: fixed for the usual sizes, in exponent form beyond them.
std::string Shown(double v) {
  // NaN fails this comparison and infinity is not below the limit, so both take the exponent
  // branch, where "%g" can print them.
  if (std::fabs(v) < 1e9) return Format(static_cast<float>(v));
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

ContentNode::ContentNode(const JsonValue& value, std::string file, std::string path)
    : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

void ContentNode::Fail(const std::string& reason) const {
  throw ContentError(_file, _path, reason);
}

// Reports the member's path without looking the member up, which is what lets operator[] name a
// field that is missing.
void ContentNode::Fail(const std::string& field, const std::string& reason) const {
  throw ContentError(_file, Join(field), reason);
}

// At the root the path is empty and the field stands alone, "levels"; below it a dot joins them,
// "levels[2]" and "waves" giving "levels[2].waves".
std::string ContentNode::Join(const std::string& field) const {
  return _path.empty() ? field : _path + "." + field;
}

bool ContentNode::Has(const std::string& field) const {
  return _value->Find(field) != nullptr;
}

// A node of the wrong kind is reported at its own path, a missing member at the path the member
// would have had.
ContentNode ContentNode::operator[](const std::string& field) const {
  if (!_value->IsObject()) Fail("expected an object");
  const JsonValue* member = _value->Find(field);
  if (!member) Fail(field, "missing");
  return ContentNode(*member, _file, Join(field));
}

// The returned nodes point into the parsed tree instead of copying values, so the list must not
// outlive the document's value.
std::vector<std::pair<std::string, ContentNode>> ContentNode::Members() const {
  if (!_value->IsObject()) Fail("expected an object");
  std::vector<std::pair<std::string, ContentNode>> out;
  out.reserve(_value->size());
  for (const JsonValue::Member& member : _value->members())
    out.emplace_back(member.first, ContentNode(member.second, _file, Join(member.first)));
  return out;
}

// Catches misspelt field names, which a read with a fallback would otherwise pass over silently.
// It checks only for extra members; a listed field that is absent is not an error here.
void ContentNode::AllowOnly(std::initializer_list<std::string_view> fields) const {
  if (!_value->IsObject()) Fail(std::string("expected an object, found ") + TypeName());
  for (const JsonValue::Member& member : _value->members()) {
    bool known = false;
    for (std::string_view field : fields) known = known || member.first == field;
    if (!known) Fail(member.first, "unknown field");
  }
}

ContentNode ContentNode::operator[](size_t index) const {
  if (!_value->IsArray()) Fail("expected an array");
  if (index >= _value->size()) Fail("has no item " + std::to_string(index));
  return ContentNode(_value->At(index), _file, _path + "[" + std::to_string(index) + "]");
}

// An empty array gives an empty list unless `allowEmpty` is false. Each item goes through the
// index operator, so its path ends in its position, such as "waves[0]".
std::vector<ContentNode> ContentNode::Items(bool allowEmpty) const {
  if (!_value->IsArray()) Fail("expected an array");
  if (!allowEmpty && _value->empty()) Fail("must not be empty");
  std::vector<ContentNode> out;
  out.reserve(_value->size());
  for (size_t i = 0; i < _value->size(); ++i) out.push_back((*this)[i]);
  return out;
}

// Numbers narrow as a cast narrows, from the kind the text gave them, once they are known to fit.
float ContentNode::AsNumber() const {
  // Called first for its checks, whichever kind follows. Within MAX_MAGNITUDE every whole number
  // is exact in a float, which holds integers exactly up to 16777216, so the integer casts lose
  // nothing.
  const double v = AsDouble();
  switch (_value->kind()) {
    case JsonValue::Kind::Integer:
      return static_cast<float>(_value->GetInt64());
    case JsonValue::Kind::Unsigned:
      return static_cast<float>(_value->GetUint64());
    default:
      return static_cast<float>(v);
  }
}

double ContentNode::AsDouble() const {
  if (!_value->IsNumber()) Fail(std::string("expected a number, found ") + TypeName());
  const double v = _value->GetDouble();
  // NaN compares false with any bound, so the magnitude test alone would let it through.
  if (!std::isfinite(v) || std::fabs(v) > MAX_MAGNITUDE)
    Fail("must be between -" + Format(static_cast<float>(MAX_MAGNITUDE)) + " and " +
         Format(static_cast<float>(MAX_MAGNITUDE)) + ", is " + Shown(v));
  return v;
}

float ContentNode::AsWorldCoordinate() const {
  const double v = AsDouble();
  // Compared as a double, before narrowing: 1000.00001 is refused here, though as a float it would
  // round to exactly 1000 and pass.
  if (std::fabs(v) > MAX_WORLD_COORDINATE)
    Fail("a world coordinate must be between -" + Format(MAX_WORLD_COORDINATE) + " and " +
         Format(MAX_WORLD_COORDINATE) + ", is " + Shown(v));
  return AsNumber();
}

// Does not go through AsDouble, so MAX_MAGNITUDE does not apply: 2000000 is accepted here and
// refused by AsNumber.
int ContentNode::AsInteger() const {
  if (!_value->IsInteger()) Fail(std::string("expected an integer, found ") + TypeName());
  // Each kind is compared in its own 64-bit type before the cast to int. An unsigned 3000000000 is
  // measured against 2147483647 and refused instead of wrapping to a negative int.
  const bool fits = _value->IsUnsigned()
                        ? _value->GetUint64() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                        : _value->GetInt64() >= std::numeric_limits<int>::min() &&
                              _value->GetInt64() <= std::numeric_limits<int>::max();
  if (!fits)
    Fail("must be between " + std::to_string(std::numeric_limits<int>::min()) + " and " +
         std::to_string(std::numeric_limits<int>::max()));
  return _value->IsUnsigned() ? static_cast<int>(_value->GetUint64()) : static_cast<int>(_value->GetInt64());
}

int64_t ContentNode::AsInteger64() const {
  if (!_value->IsInteger()) Fail(std::string("expected an integer, found ") + TypeName());
  return _value->GetInt64();
}

std::string ContentNode::AsString() const {
  if (!_value->IsString()) Fail(std::string("expected a string, found ") + TypeName());
  return _value->GetString();
}

bool ContentNode::AsBool() const {
  if (!_value->IsBool()) Fail(std::string("expected a boolean, found ") + TypeName());
  return _value->GetBool();
}

float ContentNode::Number(const std::string& field) const {
  return (*this)[field].AsNumber();
}

// The fallback covers only an absent field. One that is present with the wrong kind still fails,
// and the fallback itself is not checked against the bounds.
float ContentNode::Number(const std::string& field, float fallback) const {
  return Has(field) ? Number(field) : fallback;
}

// Both ends are allowed. The value has already passed AsNumber, so it is finite when it is
// compared.
float ContentNode::Number(const std::string& field, float min, float max) const {
  const float v = Number(field);
  if (v < min || v > max)
    Fail(field, "must be between " + Format(min) + " and " + Format(max) + ", is " + Format(v));
  return v;
}

float ContentNode::Seconds(const std::string& field, bool positive) const {
  const ContentNode node = (*this)[field];
  const double v = node.AsDouble();
  // Tested before the sign, so with `positive` both 0 and -1 are told "must be greater than 0";
  // without it 0 passes and -1 fails on the next line.
  if (positive && v <= 0.0) node.Fail("must be greater than 0");
  if (v < 0.0) node.Fail("must not be negative");
  // The tighter limit for durations: 5000 fails here, while 2000000 has already failed in
  // AsDouble.
  if (v > MAX_SECONDS) node.Fail("a duration must be at most " + Format(MAX_SECONDS) + " seconds, is " + Shown(v));
  return static_cast<float>(v);
}

// The second argument's type picks the overload: a float is a fallback, a bool is `positive`.
// Passing the bool on therefore reaches the checking version, not this one again.
float ContentNode::Seconds(const std::string& field, float fallback, bool positive) const {
  return Has(field) ? Seconds(field, positive) : fallback;
}

int ContentNode::Integer(const std::string& field) const {
  return (*this)[field].AsInteger();
}

int ContentNode::Integer(const std::string& field, int fallback) const {
  return Has(field) ? Integer(field) : fallback;
}

int ContentNode::Integer(const std::string& field, int min, int max) const {
  const int v = Integer(field);
  if (v < min || v > max)
    Fail(field, "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", is " +
                    std::to_string(v));
  return v;
}

std::string ContentNode::String(const std::string& field) const {
  return (*this)[field].AsString();
}

std::string ContentNode::String(const std::string& field, std::string fallback) const {
  return Has(field) ? String(field) : std::move(fallback);
}

bool ContentNode::Bool(const std::string& field) const {
  return (*this)[field].AsBool();
}

bool ContentNode::Bool(const std::string& field, bool fallback) const {
  return Has(field) ? Bool(field) : fallback;
}

}  // namespace Engine
