#include "foundation/lists/typed_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace pendrel {

std::unique_ptr<TQoraIntegerList> TQoraIntegerList::CreateCopy(const TQoraIntegerList& source) {
  auto copy = std::make_unique<TQoraIntegerList>();
  copy->AddAllFrom(source);
  return copy;
}

void TQoraIntegerList::Fill(std::int32_t value) {
  std::fill(items_.begin(), items_.end(), value);
}

std::int32_t TQoraIntegerList::Sum() const {
  std::uint32_t sum = 0;  // unsigned, so that the wrap is defined
  for (std::int32_t v : items_) sum += static_cast<std::uint32_t>(v);
  return static_cast<std::int32_t>(sum);
}

std::int32_t TQoraIntegerList::IndexOf(std::int32_t value) const {
  auto it = std::find(items_.begin(), items_.end(), value);
  return it == items_.end() ? -1 : static_cast<std::int32_t>(it - items_.begin());
}

bool TQoraIntegerList::HasNear(std::int32_t value, std::int32_t tolerance) const {
  // 64-bit difference: a 32-bit one would wrap and call the two ends of the
  // integer range near each other.
  return std::any_of(items_.begin(), items_.end(), [&](std::int32_t item) {
    return std::llabs(static_cast<long long>(value) - item) <= tolerance;
  });
}

std::int32_t TQoraIntegerList::CountOf(std::int32_t value) const {
  return static_cast<std::int32_t>(std::count(items_.begin(), items_.end(), value));
}

std::int32_t TQoraIntegerList::MostFrequent(std::int32_t& count, std::int32_t sentinel) const {
  if (items_.empty()) return sentinel;
  std::unordered_map<std::int32_t, std::int32_t> counts;
  for (std::int32_t v : items_)
    if (v != sentinel) ++counts[v];
  // Walking in list order and taking only a strictly greater count lets the
  // value that occurs first win a tie.
  std::int32_t best = 0, result = sentinel;
  for (std::int32_t v : items_) {
    if (v == sentinel) continue;
    auto it = counts.find(v);
    if (it->second > best) {
      best = it->second;
      result = v;
    }
    it->second = 0;  // counted once, at its first occurrence
  }
  count = best;
  return result;
}

std::unique_ptr<TQoraDoubleList> TQoraDoubleList::CreateCopy(const TQoraDoubleList& source) {
  auto copy = std::make_unique<TQoraDoubleList>();
  copy->AddAllFrom(source);
  return copy;
}

void TQoraDoubleList::Fill(double value) {
  std::fill(items_.begin(), items_.end(), value);
}

void TQoraDoubleList::AssignValues(const TQoraDoubleList& source) {
  if (&source == this) return;
  Clear();
  AddAllFrom(source);
}

void TQoraDoubleList::PushFront(std::int32_t max_count, double value) {
  if (Count() == 0)
    Add(value);
  else
    Insert(0, value);
  if (Count() > max_count) Delete(Count() - 1);
}

void TQoraDoubleList::Sort(std::int8_t direction) {
  if (direction != -1 && direction != 1) return;
  // The same order as repeated neighbour swaps of strictly smaller (greater)
  // values, in n log n. A NaN, which no comparison orders, is kept after
  // every number in both directions so that the ordering stays strict.
  auto before = [direction](double a, double b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return direction == -1 ? a < b : a > b;
  };
  std::stable_sort(items_.begin(), items_.end(), before);
}

}  // namespace pendrel
