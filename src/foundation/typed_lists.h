#pragma once
// Lists of integers, booleans and doubles that carry series between all parts
// of the system. Indexes are 32-bit and count from 0; every access outside the
// list raises EListError before anything changes.
//
// Add, Clear and Delete are virtual, and the operations built on them
// (CreateCopy, AssignValues, PushFront) call them through the virtual slot,
// so a descendant's overrides take part. A C++ destructor cannot reach a
// descendant's Clear: a descendant that overrides Clear calls it from its own
// destructor.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/list_error.h"
#include "foundation/missing_value.h"

namespace pendrel {

// The part the three lists share: one value per cell, in list order.
template <typename T>
class QoraListBase {
 public:
  QoraListBase() = default;
  QoraListBase(const QoraListBase&) = delete;
  QoraListBase& operator=(const QoraListBase&) = delete;
  virtual ~QoraListBase() = default;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
  T Get(std::int32_t index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
  }

  // Appends through Insert at Count.
  virtual void Add(T value) { Insert(Count(), value); }
  // Valid indexes are 0..Count; Count appends.
  void Insert(std::int32_t index, T value) {
    if (index < 0 || index > Count()) ThrowListIndexError(index);
    items_.insert(items_.begin() + index, value);
  }
  virtual void Clear() { items_.clear(); }
  // Later items move down by one.
  virtual void Delete(std::int32_t index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
  }

 protected:
  void CheckIndex(std::int32_t index) const {
    if (index < 0 || index >= Count()) ThrowListIndexError(index);
  }
  void PutValue(std::int32_t index, T value) {
    CheckIndex(index);
    items_[static_cast<std::size_t>(index)] = value;
  }
  // Add of every value of `source`, in order, through the virtual slot.
  void AddAllFrom(const QoraListBase& source) {
    const std::vector<T> values(source.items_.begin(), source.items_.end());
    for (T value : values) Add(value);
  }

  std::vector<T> items_;
};

class TQoraIntegerList : public QoraListBase<std::int32_t> {
 public:
  static constexpr std::int32_t CellSize = 4;

  TQoraIntegerList() = default;
  // A new list with the values of `source`, added one by one.
  static std::unique_ptr<TQoraIntegerList> CreateCopy(const TQoraIntegerList& source);

  void Put(std::int32_t index, std::int32_t value) { PutValue(index, value); }
  void Fill(std::int32_t value);
  // Sum in 32-bit arithmetic: it wraps on overflow; 0 for an empty list.
  std::int32_t Sum() const;
  // Index of the first item equal to `value`; -1 when none is.
  std::int32_t IndexOf(std::int32_t value) const;
  // True when some item lies within `tolerance` of `value`.
  bool HasNear(std::int32_t value, std::int32_t tolerance) const;
  std::int32_t CountOf(std::int32_t value) const;
  // The most frequent value other than `sentinel`, its count in `count`. Of
  // values with equal counts the one that occurs first wins. When every item
  // is the sentinel: the sentinel with count 0. An empty list returns the
  // sentinel and leaves `count` as it was.
  std::int32_t MostFrequent(std::int32_t& count, std::int32_t sentinel) const;
};

class TQoraBooleanList : public QoraListBase<bool> {
 public:
  static constexpr std::int32_t CellSize = 1;
};

class TQoraDoubleList : public QoraListBase<double> {
 public:
  static constexpr std::int32_t CellSize = 8;
  // An empty cell; stored and moved like any other number by these
  // operations, skipped by the statistics and drawings.
  static constexpr double EmptyValue = kMissing;

  TQoraDoubleList() = default;
  // A new list with the values of `source` (empty cells included).
  static std::unique_ptr<TQoraDoubleList> CreateCopy(const TQoraDoubleList& source);

  void Put(std::int32_t index, double value) { PutValue(index, value); }
  void Fill(double value);
  // Clear, then Add of every value of `source`. Assigning a list to itself
  // leaves it as it is.
  void AssignValues(const TQoraDoubleList& source);
  // Puts `value` at index 0; when the list then holds more than `max_count`
  // items the last one is deleted (one per call). Newest values come first.
  void PushFront(std::int32_t max_count, double value);
  // Stable sort: -1 ascending, +1 descending, any other value leaves the
  // order. Empty cells sort as the number 1e10: last ascending, first
  // descending.
  void Sort(std::int8_t direction);
};

}  // namespace pendrel
