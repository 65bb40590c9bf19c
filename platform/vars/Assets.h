#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "platform/vars/GameEvent.h"
#include "platform/vars/GameEventOf.h"
#include "platform/vars/SharedList.h"
#include "platform/vars/Variable.h"

namespace Engine {

// The process's named assets: shared variables, game events, shared lists, settings assets and
// other named objects (templates). They outlive scenes. Variables, events, lists and settings
// are created on first lookup; a name holds one asset of one type, and asking for it as
// another type is a programming error (std::logic_error naming the asset).
//
// Lookups hash the name: resolve assets once, at assembly, not every frame. Main thread only.
class Assets {
 public:
  Assets();
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // The process-wide registry. Tests may construct their own instead.
  static Assets& Instance();

  template <class T>
  Engine::Variable<T>& Variable(std::string_view name) {
    return Obtain<Engine::Variable<T>>(name, Kind::Variable);
  }
  GameEvent& Event(std::string_view name) { return Obtain<GameEvent>(name, Kind::Event); }
  template <class T>
  GameEventOf<T>& EventOf(std::string_view name) {
    return Obtain<GameEventOf<T>>(name, Kind::Event);
  }
  template <class T>
  SharedList<T>& List(std::string_view name) {
    return Obtain<SharedList<T>>(name, Kind::List);
  }
  // A settings asset of any default-constructible type, default-valued until content fills it.
  template <class T>
  T& Settings(std::string_view name) {
    return Obtain<T>(name, Kind::Settings);
  }

  // Stores a named object (a template). Replaces an object stored the same way under the same
  // name and type; never replaces a variable, event, list or settings asset, which others hold
  // by reference.
  template <class T>
  void Put(std::string_view name, std::shared_ptr<T> object) {
    Store(name, typeid(T), std::static_pointer_cast<void>(std::move(object)));
  }
  // Any asset by name and exact type (also Variable<int> and the like); null when absent.
  template <class T>
  std::shared_ptr<T> Get(std::string_view name) const {
    const Entry* entry = Find(name);
    if (!entry) return nullptr;
    if (*entry->type != typeid(T)) Mismatch(name, *entry, typeid(T));
    return std::static_pointer_cast<T>(entry->object);
  }

  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  size_t Count() const { return _entries.size(); }
  // Forgets every asset (tests). Whatever still points into them dangles; subscriptions do not.
  void Clear();

 private:
  enum class Kind { Variable, Event, List, Settings, Object };
  struct Entry {
    const std::type_info* type;
    Kind kind;
    std::shared_ptr<void> object;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  template <class A>
  A& Obtain(std::string_view name, Kind kind) {
    if (Entry* entry = Find(name)) {
      if (*entry->type != typeid(A)) Mismatch(name, *entry, typeid(A));
      return *static_cast<A*>(entry->object.get());
    }
    auto object = std::make_shared<A>();
    if constexpr (requires { object->SetName(std::string(name)); }) object->SetName(std::string(name));
    A& result = *object;
    Insert(name, Entry{&typeid(A), kind, std::move(object)});
    return result;
  }

  Entry* Find(std::string_view name);
  const Entry* Find(std::string_view name) const;
  void Insert(std::string_view name, Entry entry);
  void Store(std::string_view name, const std::type_info& type, std::shared_ptr<void> object);
  [[noreturn]] static void Mismatch(std::string_view name, const Entry& entry, const std::type_info& wanted);

  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> _entries;
};

}  // namespace Engine
