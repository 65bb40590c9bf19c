#pragma once
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/vars/Observable.h"

namespace Engine {

// An ordered collection asset (spawn positions, build points, upgrade costs). Elements are
// read-only through the list so that every change goes through a call that notifies the
// listeners (taking nothing) after it is made.
template <class T>
class SharedList final : public Observable<> {
 public:
  using const_iterator = typename std::vector<T>::const_iterator;

  SharedList() = default;
  SharedList(std::initializer_list<T> items) : _items(items) {}

  size_t Count() const { return _items.size(); }
  bool Empty() const { return _items.empty(); }
  const T& operator[](size_t index) const { return _items[index]; }
  // Checked access: std::out_of_range naming the list when `index` is past the end.
  const T& At(size_t index) const {
    CheckIndex(index);
    return _items[index];
  }
  const std::vector<T>& Items() const { return _items; }
  const_iterator begin() const { return _items.begin(); }
  const_iterator end() const { return _items.end(); }

  void Add(T item) {
    _items.push_back(std::move(item));
    Notify();
  }
  void Insert(size_t index, T item) {
    if (index > _items.size()) CheckIndex(index);
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    Notify();
  }
  void Set(size_t index, T item) {
    CheckIndex(index);
    _items[index] = std::move(item);
    Notify();
  }
  void RemoveAt(size_t index) {
    CheckIndex(index);
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
    Notify();
  }
  // Removes the first element equal to `item`; false when there is none.
  bool Remove(const T& item) requires std::equality_comparable<T> {
    int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(static_cast<size_t>(index));
    return true;
  }
  void Clear() {
    _items.clear();
    Notify();
  }
  // Replaces the whole content (content loading).
  void Assign(std::vector<T> items) {
    _items = std::move(items);
    Notify();
  }

  int IndexOf(const T& item) const requires std::equality_comparable<T> {
    for (size_t i = 0; i < _items.size(); ++i)
      if (_items[i] == item) return static_cast<int>(i);
    return -1;
  }
  bool Contains(const T& item) const requires std::equality_comparable<T> { return IndexOf(item) >= 0; }

 private:
  void CheckIndex(size_t index) const {
    if (index >= _items.size())
      throw std::out_of_range("shared list \"" + Name() + "\": index " + std::to_string(index) + " of " +
                              std::to_string(_items.size()));
  }

  std::vector<T> _items;
};

}  // namespace Engine
