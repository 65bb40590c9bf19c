#pragma once
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/logging/DevLog.h"
#include "platform/codec/XmlSerializer.h"

namespace Korvelsoft {

// A dictionary that iterates in insertion order and writes and reads itself as XML: one <item>
// per entry holding <key> and <value>, each with its content serialized as its own element.
template <class TKey, class TValue>
class SerializableDictionary {
 public:
  using Entry = std::pair<TKey, TValue>;

  virtual ~SerializableDictionary() = default;

  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

  bool ContainsKey(const TKey& key) const { return _index.contains(key); }
  const TValue* Find(const TKey& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
  }
  // Replaces the value of a key already present (which keeps its place) or appends the entry.
  void Set(const TKey& key, TValue value) {
    auto it = _index.find(key);
    if (it != _index.end()) {
      _entries[it->second].second = std::move(value);
      return;
    }
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, std::move(value));
  }
  // Throws std::invalid_argument for a key already present.
  void Add(const TKey& key, TValue value) {
    if (ContainsKey(key))
      throw std::invalid_argument("An item with the same key has already been added. Key: " + KeyText(key));
    Set(key, std::move(value));
  }
  bool Remove(const TKey& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return false;
    _entries.erase(_entries.begin() + static_cast<long>(it->second));
    _index.clear();
    for (size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].first, i);
    return true;
  }
  void Clear() {
    _entries.clear();
    _index.clear();
  }

  bool operator==(const SerializableDictionary& other) const { return _entries == other._entries; }

  // Writes the items between the root's tags. An item that cannot be written fails the whole
  // document: a save with entries missing must never look like a good one.
  void WriteXml(Engine::XmlWriter& writer) const {
    try {
      for (const auto& [key, value] : _entries) {
        writer.WriteStartElement("item");
        writer.WriteStartElement("key");
        Engine::XmlSerializer<TKey>::Serialize(writer, key);
        writer.WriteEndElement();
        writer.WriteStartElement("value");
        Engine::XmlSerializer<TValue>::Serialize(writer, value);
        writer.WriteEndElement();
        writer.WriteEndElement();
      }
      WriteMoreXML(writer);
    } catch (const std::exception& e) {
      DevLog::LogError("", "[SDIC] Write Exception " + DevLog::ExceptionText(e));
      throw;
    }
  }

  // Reads the items of the root element the reader stands on. An error stops the reading; the
  // entries read before it stay, and ReadComplete tells the reader was cut short.
  void ReadXml(Engine::XmlReader& reader) {
    _readComplete = false;
    try {
      bool wasEmpty = reader.IsEmptyElement();
      reader.ReadStartElement();
      if (wasEmpty) {
        _readComplete = true;
        return;
      }
      while (reader.IsStartElement("item")) {
        reader.ReadStartElement("item");
        reader.ReadStartElement("key");
        TKey key = Engine::XmlSerializer<TKey>::Deserialize(reader);
        reader.ReadEndElement();
        reader.ReadStartElement("value");
        TValue value = Engine::XmlSerializer<TValue>::Deserialize(reader);
        reader.ReadEndElement();
        Add(key, std::move(value));
        reader.ReadEndElement();
      }
      ReadMoreXML(reader);
      reader.ReadEndElement();
      _readComplete = true;
    } catch (const std::exception& e) {
      DevLog::LogError("", "[SDIC] Read Exception " + DevLog::ExceptionText(e));
    }
  }

  // False after a ReadXml that stopped at an error: the dictionary holds only what came before
  // it. A dictionary built in memory is complete.
  bool ReadComplete() const { return _readComplete; }

  std::nullptr_t GetSchema() const { return nullptr; }

 protected:
  // Hooks for derived dictionaries that store more than their entries.
  virtual void WriteMoreXML(Engine::XmlWriter& writer) const {}
  virtual void ReadMoreXML(Engine::XmlReader& reader) {}

 private:
  static std::string KeyText(const TKey& key) {
    if constexpr (std::is_convertible_v<const TKey&, std::string>)
      return std::string(key);
    else
      return std::to_string(key);
  }

  std::vector<Entry> _entries;
  std::unordered_map<TKey, size_t> _index;
  bool _readComplete = true;
};

}  // namespace Korvelsoft

namespace Engine {

// The root is named as the platform serializer names generic types:
// SerializableDictionaryOfStringString for string keys and values.
template <class TKey, class TValue>
struct XmlSerializer<Korvelsoft::SerializableDictionary<TKey, TValue>> {
  static std::string RootName() {
    return "SerializableDictionaryOf" + XmlSerializer<TKey>::TypeName() + XmlSerializer<TValue>::TypeName();
  }
  static std::string TypeName() { return RootName(); }
  static void Serialize(XmlWriter& writer, const Korvelsoft::SerializableDictionary<TKey, TValue>& value) {
    writer.WriteStartElement(RootName());
    value.WriteXml(writer);
    writer.WriteEndElement();
  }
  static Korvelsoft::SerializableDictionary<TKey, TValue> Deserialize(XmlReader& reader) {
    RequireElement(reader, RootName());
    Korvelsoft::SerializableDictionary<TKey, TValue> result;
    result.ReadXml(reader);
    return result;
  }
};

}  // namespace Engine
