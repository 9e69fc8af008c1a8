#pragma once
// Owning lists of small value records: labelled values with colours and an
// attached object, values with two integers (sorting by value while keeping
// the link to what the value belongs to), and two compact records of the
// spectrum and chart-analysis code. Indexes count from 0; Get returns the
// item itself, which the list keeps owning, and raises EListError for a bad
// index before anything changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/list_error.h"
#include "foundation/lists/stable_items.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

class TQoraIntegerList;
class TProgressGaugeRef;

// Base of the objects that callers attach to labelled values.
class TListObject {
 public:
  virtual ~TListObject() = default;
};

struct TDoubleAndString {
  std::string Text;
  double Value = 0;
  std::uint32_t BackColor = 0;  // 0x00BBGGRR
  std::uint32_t FontColor = 0;
  std::int32_t Tag = 0;
  // Shared by the item and the items of its copies; freed with the last one.
  std::shared_ptr<TListObject> Obj;
};

struct TDoubleAndInt {
  double Value = 0;
  std::int32_t Int1 = 0;
  std::int32_t Int2 = 0;
};

struct TSingleAndInt {
  float Value = 0;
  std::int32_t Int = 0;
};

struct TTripleSingle {
  double A = 0, B = 0, C = 0;  // given as single precision, kept widened
  std::uint16_t Tag = 0;
};

// The shared part: the items, each at a fixed address for as long as it is in
// the list, in list order.
template <typename Item>
class QoraPairListBase {
 public:
  QoraPairListBase() = default;
  QoraPairListBase(const QoraPairListBase&) = delete;
  QoraPairListBase& operator=(const QoraPairListBase&) = delete;
  virtual ~QoraPairListBase() = default;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
  Item& Get(std::int32_t index) {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
  }
  const Item& Get(std::int32_t index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
  }
  void Clear() { items_.Clear(); }

 protected:
  void CheckIndex(std::int32_t index) const {
    if (index < 0 || index >= Count()) ThrowListIndexError(index);
  }
  Item& Append(Item item) { return items_.Append(std::move(item)); }

  TStableItems<Item> items_;
};

class TQoraDoubleAndStringList : public QoraPairListBase<TDoubleAndString> {
 public:
  TQoraDoubleAndStringList() = default;
  // The copy's items share the attached objects of the source's.
  static std::unique_ptr<TQoraDoubleAndStringList> CreateCopy(
      const TQoraDoubleAndStringList& source);

  void Add(std::string text, double value, std::uint32_t back_color, std::uint32_t font_color,
           std::int32_t tag, std::shared_ptr<TListObject> obj = nullptr);
  // An index outside the list does nothing.
  void Delete(std::int32_t index);
  // First item whose Text equals `text` exactly; -1 when none does.
  std::int32_t IndexOfText(const std::string& text) const;
  // Stable sort by Value: -1 ascending, +1 descending, other values leave
  // the order; equal values keep theirs. Runs in merge passes (about log2 of
  // the count); after each it shows the per cent of passes done on the main
  // window's gauge and polls its stop button (MainControls): a stop leaves
  // every item in the list, sorted in runs of the passes done. `progress`,
  // when given, follows the percentage too.
  void SortByValue(std::int8_t direction, TProgressGaugeRef* progress);
  // The items are the starts of consecutive segments of a time axis (item i
  // from Value(i) to Value(i+1), the last one onward); paints the segments
  // seen in T1..T2 across r, each in its BackColor with its Text centred in
  // FontColor when it fits.
  void DrawTimeBars(platform::TCanvas& canvas, const TRect& r, double t1, double t2) const;
};

class TQoraDoubleAndIntList : public QoraPairListBase<TDoubleAndInt> {
 public:
  void Add(double value, std::int32_t int1, std::int32_t int2);
  // First item whose Int1 equals `value`; -1 when none does.
  std::int32_t IndexOfInt(std::int32_t value) const;
  // Removes the items at the listed indexes, all of them positions before the
  // call; an index listed twice or beyond the list changes nothing more. A
  // negative index raises EListError before anything changes.
  void DeleteIndexes(const TQoraIntegerList& indexes);
  // Stable bubble sort, direction as SortByValue; key 0 Value, 1 Int1.
  void Sort(std::int8_t direction, std::uint8_t key);
  void SortByAbsValue(std::int8_t direction);
};

class TQoraSingleAndIntList : public QoraPairListBase<TSingleAndInt> {
 public:
  void Add(std::int32_t value_int, float value);
};

class TQoraTripleSingleList : public QoraPairListBase<TTripleSingle> {
 public:
  void Add(std::uint16_t tag, float a, float b, float c);
};

}  // namespace pendrel
