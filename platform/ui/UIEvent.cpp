/*
 * Keeps a listener list that may change while it is being run. Removal only marks an entry; marked
 * entries are erased once no Invoke is in progress, and since nested invocations are counted, the
 * sweep waits for the outermost one.
 */
#include "platform/ui/UIEvent.h"

#include <algorithm>

namespace Engine {
namespace {
UIEvent::ListenerId g_nextId = 1;
}

UIEvent::ListenerId UIEvent::AddListener(std::function<void()> fn) {
  // The empty key has no owner and is not compared here, so adding the same callable twice
  // registers two listeners.
  return Add(std::move(fn), Key{}, nullptr);
}

UIEvent::ListenerId UIEvent::Add(std::function<void()> fn, Key key, std::shared_ptr<detail::Liveness> life) {
  auto e = std::make_unique<Entry>();
  e->id = g_nextId++;
  e->fn = std::move(fn);
  e->key = key;
  e->life = std::move(life);
  ListenerId id = e->id;
  _entries.push_back(std::move(e));
  return id;
}

bool UIEvent::RemoveListener(ListenerId id) {
  for (auto& e : _entries)
    if (e->id == id && !e->removed) {
      e->removed = true;
      _dirty = true;
      if (_invoking == 0) Compact();
      return true;
    }
  return false;
}

void UIEvent::RemoveAllListeners() {
  for (auto& e : _entries) e->removed = true;
  _dirty = true;
  if (_invoking == 0) Compact();
}

void UIEvent::Invoke() {
  ++_invoking;
  struct Guard {
    UIEvent& ev;
    // Being a destructor, this also runs when a listener throws; a count left above zero would
    // stop all later compaction.
    ~Guard() {
      if (--ev._invoking == 0 && ev._dirty) ev.Compact();
    }
  } guard{*this};
  // Entries live behind pointers: growing the list never moves a running callable.
  for (size_t i = 0, n = _entries.size(); i < n; ++i) {
    Entry& e = *_entries[i];
    if (e.removed) continue;
    // Listeners without a liveness token, such as plain callables, run until they are removed.
    if (e.life && !e.life->alive) continue;
    if (e.fn) e.fn();
  }
}

int UIEvent::listenerCount() const {
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->removed; }));
}

void UIEvent::Compact() {
  std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
  _dirty = false;
}

}  // namespace Engine
