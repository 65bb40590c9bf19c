#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/vars/Subscription.h"

namespace Engine {

// Scene assembly wires its listeners apart from those game code registers: a raise runs the
// wired group first.
enum class ListenerGroup { Wired = 0, Code = 1 };

namespace detail {

ListenerId NextListenerId();

// Identifies a member-function listener (object and method), so code can remove it the way it
// added it and a second identical registration is not called twice.
struct MemberKey {
  const void* owner = nullptr;
  const std::type_info* type = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};

  explicit operator bool() const { return owner != nullptr; }
  bool operator==(const MemberKey& o) const {
    return owner == o.owner && type && o.type && *type == *o.type && method == o.method;
  }
};

// The listeners of one variable, event or list, in two groups. A raise calls the wired group,
// then the code group, each from the last registered to the first.
//
// A raise walks indices up to the sizes it saw when it began, so listeners added meanwhile wait
// for the next raise. Removal during a raise only marks the entry (a marked entry is skipped),
// and the lists are compacted once the outermost raise is over; entries live behind pointers,
// so growing a list never moves a callable that is running. Raising allocates nothing.
template <class... Args>
class ListenerList final : public ListenerListBase {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId Add(ListenerGroup group, Fn fn, MemberKey key = {},
                 std::shared_ptr<detail::Liveness> life = nullptr) {
    auto& list = _groups[static_cast<int>(group)];
    if (key) {
      for (auto& e : list)
        if (Callable(*e) && e->key == key) return e->id;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = NextListenerId();
    entry->fn = std::move(fn);
    entry->key = key;
    entry->life = std::move(life);
    ListenerId id = entry->id;
    list.push_back(std::move(entry));
    return id;
  }

  bool Remove(ListenerId id) override {
    if (!id) return false;
    for (auto& list : _groups)
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->id == id) return Drop(list, i);
    return false;
  }

  // Removes a member-function listener of the code group.
  bool RemoveMember(const MemberKey& key) {
    auto& list = _groups[static_cast<int>(ListenerGroup::Code)];
    for (size_t i = 0; i < list.size(); ++i)
      if (Callable(*list[i]) && list[i]->key == key) return Drop(list, i);
    return false;
  }

  bool Contains(ListenerId id) const override {
    if (!id) return false;
    for (auto& list : _groups)
      for (auto& e : list)
        if (e->id == id) return Callable(*e);
    return false;
  }

  size_t Count() const {
    size_t n = 0;
    for (auto& list : _groups)
      for (auto& e : list) n += Callable(*e) ? 1 : 0;
    return n;
  }
  bool Empty() const { return _groups[0].empty() && _groups[1].empty(); }

  void Raise(Args... args) {
    const size_t wired = _groups[0].size();
    const size_t code = _groups[1].size();
    RaiseScope scope(*this);
    CallGroup(_groups[0], wired, args...);
    CallGroup(_groups[1], code, args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Fn fn;
    MemberKey key;
    // Set for listeners owned by an engine object: once the object is freed the listener is
    // dropped instead of being called on freed memory.
    std::shared_ptr<detail::Liveness> life;
    bool removed = false;
  };
  using List = std::vector<std::unique_ptr<Entry>>;

  struct RaiseScope {
    explicit RaiseScope(ListenerList& l) : list(l) { ++list._raising; }
    ~RaiseScope() {
      if (--list._raising == 0 && list._dirty) list.Compact();
    }
    ListenerList& list;
  };

  static bool Callable(const Entry& e) { return !e.removed && (!e.life || e.life->alive); }

  void CallGroup(List& list, size_t count, Args... args) {
    for (size_t i = count; i-- > 0;) {
      Entry& e = *list[i];
      if (e.removed) continue;
      if (e.life && !e.life->alive) {
        e.removed = true;
        _dirty = true;
        continue;
      }
      e.fn(args...);
    }
  }

  bool Drop(List& list, size_t i) {
    if (list[i]->removed) return false;
    if (_raising > 0) {
      list[i]->removed = true;
      _dirty = true;
      return true;
    }
    // Take the entry out before destroying it: the callable's captures may touch this list.
    std::unique_ptr<Entry> gone = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }

  void Compact() {
    _dirty = false;
    List gone;
    for (auto& list : _groups) {
      size_t kept = 0;
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->removed || (list[i]->life && !list[i]->life->alive))
          gone.push_back(std::move(list[i]));
        else
          list[kept++] = std::move(list[i]);
      }
      list.resize(kept);
    }
  }

  List _groups[2];
  int _raising = 0;
  bool _dirty = false;
};

}  // namespace detail
}  // namespace Engine
