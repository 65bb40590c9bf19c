#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Korvelsoft {

// Parameterless callbacks that may be added and removed from any thread: the list is an
// immutable snapshot swapped by compare-and-swap, so no lock is held. Invocation belongs to
// the main thread.
class CallbackList {
 public:
  using Callback = std::function<void()>;
  using Id = uint64_t;  // 0 names nothing

  Id Add(Callback callback) {
    Id id = _nextId.fetch_add(1) + 1;
    Update([&](Entries& entries) { entries.push_back(Entry{id, callback}); });
    return id;
  }
  bool Remove(Id id) {
    bool removed = false;
    Update([&](Entries& entries) {
      removed = false;
      for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->id == id) {
          entries.erase(it);
          removed = true;
          break;
        }
    });
    return removed;
  }
  bool empty() const {
    auto snapshot = _entries.load();
    return !snapshot || snapshot->empty();
  }
  size_t size() const {
    auto snapshot = _entries.load();
    return snapshot ? snapshot->size() : 0;
  }
  // Runs the callbacks present now, in the order they were added.
  void Invoke() const {
    auto snapshot = _entries.load();
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.callback();
  }
  // Takes the callbacks out (later additions stay for the next time), then runs them.
  void InvokeAndClear() {
    auto snapshot = _entries.exchange(nullptr);
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.callback();
  }
  void Clear() { _entries.store(nullptr); }

 private:
  struct Entry {
    Id id;
    Callback callback;
  };
  using Entries = std::vector<Entry>;

  template <class F>
  void Update(F&& change) {
    auto current = _entries.load();
    for (;;) {
      auto next = std::make_shared<Entries>(current ? *current : Entries{});
      change(*next);
      std::shared_ptr<const Entries> desired = std::move(next);
      if (_entries.compare_exchange_weak(current, desired)) return;
    }
  }

  std::atomic<std::shared_ptr<const Entries>> _entries;
  std::atomic<Id> _nextId{0};
};

}  // namespace Korvelsoft
