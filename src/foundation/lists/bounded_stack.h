#pragma once
// A stack of references that forgets its oldest entry when it is full (the
// interval history of model windows). The stack does not own its entries:
// removing one never frees what it refers to.
#include <algorithm>
#include <cstddef>
#include <deque>

namespace pendrel {

template <class T>
class TQoraStack {
 public:
  // A capacity below 1 is taken as 1.
  explicit TQoraStack(int capacity) : capacity_(static_cast<std::size_t>(std::max(capacity, 1))) {}

  // Appends the entry; when the stack already held its capacity, the oldest
  // entry is removed first and returned, else null.
  T* Push(T* entry) {
    T* removed = nullptr;
    if (items_.size() >= capacity_) {
      removed = items_.front();
      items_.pop_front();
    }
    items_.push_back(entry);
    return removed;
  }
  int Count() const { return static_cast<int>(items_.size()); }
  // The newest entry; null when empty.
  T* Top() const { return items_.empty() ? nullptr : items_.back(); }
  // Oldest first.
  T* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  void DeleteTop() {
    if (!items_.empty()) items_.pop_back();
  }
  void Clear() { items_.clear(); }
  int Capacity() const { return static_cast<int>(capacity_); }

 private:
  std::deque<T*> items_;
  std::size_t capacity_;
};

}  // namespace pendrel
