/*
 * Wraps nlohmann JSON in typed readers. A ContentDocument parses and owns the tree, root() hands
 * out the first ContentNode, and indexing or Items gives child nodes whose paths grow by one step.
 * Nodes hold a bare pointer into the tree, so a ContentDocument that shares it must outlive them.
 * Missing fields, wrong types and values out of range end in a ContentError thrown through Fail,
 * while readers with a fallback ask Has first.
 */
#pragma once
// Reading designer data with errors that name the file, the path inside it and the reason:
//   content/levels.json: levels[2].waves[0]: a wave must spawn at least one enemy
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pitfray {

class ContentError : public std::runtime_error {
 public:
  // An empty path drops its separator too: file "a.json" and reason "missing" give "a.json:
  // missing".
  ContentError(const std::string& file, const std::string& path, const std::string& reason)
      : std::runtime_error(file + (path.empty() ? "" : ": " + path) + ": " + reason),
        file(file), path(path), reason(reason) {}
  std::string file, path, reason;
};

// A position inside one JSON document. Every accessor names the failing path.
class ContentNode {
 public:
  ContentNode(const nlohmann::json& json, std::string file, std::string path = "")
      : _json(&json), _file(std::move(file)), _path(std::move(path)) {}

  const nlohmann::json& json() const { return *_json; }
  const std::string& file() const { return _file; }
  const std::string& path() const { return _path; }

  [[noreturn]] void Fail(const std::string& reason) const { throw ContentError(_file, _path, reason); }
  [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
    throw ContentError(_file, Join(field), reason);
  }

  // False for a node that is not an object, so the readers with a fallback return it there. A
  // field set to null counts as present and then fails the typed readers below.
  bool Has(const std::string& field) const { return _json->is_object() && _json->contains(field); }
  ContentNode operator[](const std::string& field) const {
    if (!_json->is_object()) Fail("expected an object");
    auto it = _json->find(field);
    // The path includes the absent field: looking up "waves" in levels[0] reports levels[0].waves.
    if (it == _json->end()) Fail(field, "missing");
    return ContentNode(*it, _file, Join(field));
  }
  // The index is not checked here: the caller keeps it below size(), as Items does.
  ContentNode operator[](size_t index) const {
    return ContentNode((*_json)[index], _file, _path + "[" + std::to_string(index) + "]");
  }
  // The library counts null as 0 and a single value such as a number as 1, so a size alone does
  // not prove an array.
  size_t size() const { return _json->size(); }

  // Children of an array, each with its indexed path.
  std::vector<ContentNode> Items(bool allowEmpty = true) const {
    if (!_json->is_array()) Fail("expected an array");
    if (!allowEmpty && _json->empty()) Fail("must not be empty");
    std::vector<ContentNode> out;
    out.reserve(_json->size());
    for (size_t i = 0; i < _json->size(); ++i) out.push_back((*this)[i]);
    return out;
  }

  template <class T>
  T As() const {
    // The library's own exception knows neither file nor path, so it is turned into a ContentError
    // here. Fail does not return, which is why no value follows the catch.
    try {
      return _json->get<T>();
    } catch (const nlohmann::json::exception&) {
      Fail(std::string("expected ") + TypeName<T>() + ", found " + _json->type_name());
    }
  }
  template <class T>
  T Get(const std::string& field) const {
    return (*this)[field].As<T>();
  }
  template <class T>
  T Get(const std::string& field, T fallback) const {
    return Has(field) ? (*this)[field].As<T>() : fallback;
  }
  float Number(const std::string& field) const {
    auto n = (*this)[field];
    // Tested first because the library would also convert true to 1.
    if (!n.json().is_number()) n.Fail(std::string("expected a number, found ") + n.json().type_name());
    return n.json().get<float>();
  }
  float Number(const std::string& field, float fallback) const { return Has(field) ? Number(field) : fallback; }
  // A number in [min, max].
  float Number(const std::string& field, float min, float max) const {
    float v = Number(field);
    // Both bounds are allowed values.
    if (v < min || v > max)
      (*this)[field].Fail("must be between " + Fmt(min) + " and " + Fmt(max) + ", is " + Fmt(v));
    return v;
  }
  int Integer(const std::string& field) const {
    auto n = (*this)[field];
    // Without this test get<int> would cut 2.5 to 2. It also refuses 2.0, which is parsed as a
    // floating-point number.
    if (!n.json().is_number_integer()) n.Fail(std::string("expected an integer, found ") + n.json().type_name());
    return n.json().get<int>();
  }
  int Integer(const std::string& field, int fallback) const { return Has(field) ? Integer(field) : fallback; }
  int Integer(const std::string& field, int min, int max) const {
    int v = Integer(field);
    if (v < min || v > max)
      (*this)[field].Fail("must be between " + std::to_string(min) + " and " + std::to_string(max) + ", is " +
                          std::to_string(v));
    return v;
  }
  std::string String(const std::string& field) const { return Get<std::string>(field); }
  std::string String(const std::string& field, std::string fallback) const {
    return Has(field) ? Get<std::string>(field) : std::move(fallback);
  }
  bool Bool(const std::string& field, bool fallback) const { return Has(field) ? Get<bool>(field) : fallback; }

 private:
  std::string Join(const std::string& field) const { return _path.empty() ? field : _path + "." + field; }
  static std::string Fmt(float v) {
    // to_string writes six decimals, which are trimmed for the message: 0.95 goes from "0.950000"
    // to "0.95", and 100 from "100.000000" to "100." and then "100". The point stops the trimming
    // before it reaches the zeros of 100.
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  template <class T>
  static const char* TypeName() {
    // bool must be tested first, as it is an integral type as well and would be called an integer.
    if constexpr (std::is_same_v<T, bool>) return "a boolean";
    else if constexpr (std::is_integral_v<T>) return "an integer";
    else if constexpr (std::is_floating_point_v<T>) return "a number";
    else if constexpr (std::is_same_v<T, std::string>) return "a string";
    else return "a value of another type";
  }

  const nlohmann::json* _json;
  std::string _file;
  std::string _path;
};

// A parsed content file; keeps the document alive for its nodes.
class ContentDocument {
 public:
  // `display` is how errors name the file (e.g. "content/levels.json").
  static ContentDocument Load(const std::string& fullPath, const std::string& display);
  ContentNode root() const { return ContentNode(*_json, _display); }
  const std::string& display() const { return _display; }

 private:
  // Copying or moving the document leaves the tree at the same address, so nodes stay valid while
  // one copy lives.
  std::shared_ptr<nlohmann::json> _json;
  std::string _display;
};

}  // namespace Pitfray
