#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// Names one registered listener. Unique for the process, so a stale or foreign id removes nothing.
struct ListenerId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const ListenerId&) const = default;
};

namespace detail {
// What a subscription needs of any listener list, whatever the listeners' signature.
class ListenerListBase {
 public:
  virtual ~ListenerListBase() = default;
  virtual bool Remove(ListenerId id) = 0;
  virtual bool Contains(ListenerId id) const = 0;
};
}  // namespace detail

// Owns one listener registration: resetting or destroying it removes the listener. It holds the
// list weakly, so it may outlive the variable or event it was taken from.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ListenerListBase> list, ListenerId id)
      : _list(std::move(list)), _id(id) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : _list(std::move(other._list)), _id(other._id) {
    other._id = {};
  }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _list = std::move(other._list);
      _id = other._id;
      other._id = {};
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  // Removes the listener (if it is still registered).
  void Reset() {
    if (auto list = _list.lock()) list->Remove(_id);
    _list.reset();
    _id = {};
  }

  // Gives up ownership without removing the listener; the id still removes it explicitly.
  ListenerId Release() {
    ListenerId id = _id;
    _list.reset();
    _id = {};
    return id;
  }

  // True while the listener is registered.
  bool Active() const {
    auto list = _list.lock();
    return list && list->Contains(_id);
  }
  explicit operator bool() const { return Active(); }
  ListenerId Id() const { return _id; }

 private:
  std::weak_ptr<detail::ListenerListBase> _list;
  ListenerId _id;
};

}  // namespace Engine
