/*
 * Keeps lists of small records, a value with text and colours or with integers, and searches,
 * sorts, thins out and draws them. Adding appends, so nothing keeps a list sorted by itself; the
 * sorts rearrange item pointers in the store's order vector and leave the records alone. Two sorts
 * share one key-based helper, while the text list merges by hand so that it can report progress
 * and stop between passes. DrawTimeBars treats each value as the start of a bar that ends at the
 * next value, so it needs the list in ascending order.
 */
#include "foundation/lists/pair_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/text/number_text.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// Stable ordering by key: the order a bubble sort that never swaps equal keys
// gives, without its quadratic time.
template <typename Item, typename Key>
void StableSortByKey(TStableItems<Item>& store, std::int8_t direction, Key key) {
  // Direction -1 sorts ascending and 1 descending; any other value leaves the order as it is.
  std::vector<Item*>& items = store.Order();
  if (direction == -1)
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item* a, const Item* b) { return key(*a) < key(*b); });
  else if (direction == 1)
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item* a, const Item* b) { return key(*a) > key(*b); });
}

}  // namespace

std::unique_ptr<TQoraDoubleAndStringList> TQoraDoubleAndStringList::CreateCopy(
    const TQoraDoubleAndStringList& source) {
  auto copy = std::make_unique<TQoraDoubleAndStringList>();
  // The records are new, but Obj is a shared pointer, so both lists refer to the same object.
  for (const TDoubleAndString* item : source.items_.Order())
    copy->Add(item->Text, item->Value, item->BackColor, item->FontColor, item->Tag, item->Obj);
  return copy;
}

void TQoraDoubleAndStringList::Add(std::string text, double value, std::uint32_t back_color,
                                   std::uint32_t font_color, std::int32_t tag,
                                   std::shared_ptr<TListObject> obj) {
  Append(TDoubleAndString{std::move(text), value, back_color, font_color, tag, std::move(obj)});
}

void TQoraDoubleAndStringList::Delete(std::int32_t index) {
  // An index outside the list is ignored here, not raised as an error.
  if (index < 0 || index >= Count()) return;
  items_.Erase(static_cast<std::size_t>(index));
}

std::int32_t TQoraDoubleAndStringList::IndexOfText(const std::string& text) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)].Text == text) return i;
  return -1;
}

void TQoraDoubleAndStringList::SortByValue(std::int8_t direction, TProgressGaugeRef* progress) {
  MainWindowControls& main = MainControls();
  if (main.Gauge1) main.Gauge1->SetVisible(true);
  if (main.BitBtn18) {
    // A stop request left over from an earlier run would otherwise end this sort after its first
    // pass.
    main.BitBtn18->SetTag(0);
    main.BitBtn18->SetVisible(true);
  }
  if (direction == -1 || direction == 1) {
    // The date lists sort up to 580,000 items, too many for a quadratic
    // sort: bottom-up merge passes, each doubling the sorted runs. Equal
    // values keep their order, the order of a bubble sort that never swaps
    // them.
    const std::size_t n = items_.size();
    // For 580,000 items this gives 20 passes, so progress moves in steps of 5 percent. With 0 or 1
    // items it stays 0, and the division by passes below is never reached.
    std::int32_t passes = 0;
    for (std::size_t width = 1; width < n; width *= 2) ++passes;
    // The values ride along with the items in an array of their own, so the
    // comparisons read contiguous memory rather than each item.
    std::vector<double> keys(n), key_buffer(n);
    // The keys, the buffers and n are taken once, so the list must keep the same items while
    // messages are processed between passes.
    for (std::size_t i = 0; i < n; ++i) keys[i] = items_[i].Value;
    std::vector<TDoubleAndString*>& order = items_.Order();
    std::vector<TDoubleAndString*> buffer(n);
    const auto second_first = [direction](double a, double b) {
      // The strict comparison takes the left run's item on a tie, which is what keeps equal values
      // in order.
      return direction == -1 ? b < a : b > a;
    };
    std::size_t width = 1;
    for (std::int32_t pass = 0; pass < passes; ++pass, width *= 2) {
      for (std::size_t left = 0; left < n; left += 2 * width) {
        // The clipping handles a short tail: with n 5 and width 2, the block at 4 has middle and
        // right both 5, so its one item is just copied across.
        const std::size_t middle = std::min(left + width, n), right = std::min(left + 2 * width, n);
        std::size_t a = left, b = middle, out = left;
        // Moves key and item to the same slot and advances the run it took from, hence the
        // reference.
        const auto take = [&](std::size_t& from) {
          key_buffer[out] = keys[from];
          buffer[out++] = order[from++];
        };
        while (a < middle && b < right) take(second_first(keys[a], keys[b]) ? b : a);
        while (a < middle) take(a);
        while (b < right) take(b);
      }
      // Must go together with the swap of the items, so that keys[i] stays the value of order[i]
      // in the next pass.
      keys.swap(key_buffer);
      // Every item is back in the list before the stop is looked at.
      order.swap(buffer);
      const std::int32_t percent = (pass + 1) * 100 / passes;
      if (progress) {
        progress->SetProgress(percent);
        ProcessPendingMessages();
      }
      if (main.Gauge1) {
        main.Gauge1->SetVisible(true);
        main.Gauge1->SetProgress(percent);
        ProcessPendingMessages();
      }
      // A stop leaves the list complete but only sorted in runs of 2 * width items.
      if (main.BitBtn18 && main.BitBtn18->Tag() == TStopButtonRef::kStopRequested) break;
    }
  }
  if (main.Gauge1) main.Gauge1->SetVisible(false);
  if (main.BitBtn18) {
    main.BitBtn18->SetTag(0);
    main.BitBtn18->SetVisible(false);
  }
}

void TQoraDoubleAndStringList::DrawTimeBars(platform::TCanvas& canvas, const TRect& r, double t1,
                                            double t2) const {
  // The value is clamped to the visible range before it is mapped: the pixel
  // mapping falls back to the left edge for a value too far out to map.
  const double lo = std::min(t1, t2), hi = std::max(t1, t2);
  const auto x_of = [&](double v) {
    return EnsureRangeInt(ValueToPixel(r.Left, r.Right, t1, t2, std::clamp(v, lo, hi)), r.Right,
                          r.Left);
  };
  const auto draw_item = [&](std::int32_t x1, std::int32_t x2, std::int32_t index, bool fit) {
    // Values out of order would give a bar with its right end before its left; it is skipped.
    if (index < 0 || index > Count() - 1 || x2 < x1) return;
    const TDoubleAndString& item = items_[static_cast<std::size_t>(index)];
    const int saved_size = canvas.font.size;
    canvas.brush.color = item.BackColor;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.FillRect(x1, r.Top, x2, r.Bottom);
    int w = canvas.TextWidth(item.Text), h = canvas.TextHeight(item.Text);
    if (fit) {
      // One pixel of character height at a time, whether the font came as
      // points or as a height.
      for (int round = 0; round < 36; ++round) {
        const int pixels = canvas.FontPixels();
        // Shrinking ends when the text fits or the font is below 8 pixels; 14 pixels becomes size
        // -13, and the text is measured again.
        if ((r.Bottom - r.Top >= h && std::abs(x2 - x1) >= w) || pixels < 8) break;
        canvas.font.size = -(pixels - 1);
        w = canvas.TextWidth(item.Text);
        h = canvas.TextHeight(item.Text);
      }
    }
    // Text that is still too wide is left out and the bar stays plain. Otherwise it is centred: a
    // bar of 100 and a text of 40 leave 30 on each side.
    if (x2 - x1 > w) {
      canvas.font.color = item.FontColor;
      canvas.brush.style = platform::BrushStyle::Clear;
      GlyphTextOutColored(canvas, x1 + (x2 - x1 - w) / 2, r.Top + (r.Bottom - r.Top - h) / 2,
                          item.Text);
      canvas.brush.style = platform::BrushStyle::Solid;
    }
    // The next item must start from the caller's size, not the shrunken one. Brush and font colour
    // stay as the last item set them.
    canvas.font.size = saved_size;
  };

  bool drawn = false;
  std::int32_t first = 0;
  // Finds the item already running at t1. With values 0, 10, 20 and a view of 5 to 25, item 0
  // fills from the left edge to 10, the next loop draws item 1 from 10 to 20, and item 2 then runs
  // to the right edge.
  for (std::int32_t i = 1; i < Count(); ++i) {
    if (items_[static_cast<std::size_t>(i)].Value > t1) {
      draw_item(r.Left, x_of(items_[static_cast<std::size_t>(i)].Value), i - 1, false);
      drawn = true;
      first = i;
      break;
    }
  }
  for (std::int32_t i = first + 1; i < Count(); ++i) {
    const double value = items_[static_cast<std::size_t>(i)].Value;
    draw_item(x_of(items_[static_cast<std::size_t>(i - 1)].Value), x_of(value), i - 1, true);
    drawn = true;
    if (value > t2) break;
  }
  if (Count() > 0 && items_.back().Value < t2) {
    draw_item(x_of(items_.back().Value), r.Right, Count() - 1, true);
    drawn = true;
  }
  // Reached by a lone item whose value is not below t2; it fills the whole width.
  if (!drawn && Count() == 1) draw_item(r.Left, r.Right, 0, true);
}

void TQoraDoubleAndIntList::Add(double value, std::int32_t int1, std::int32_t int2) {
  Append(TDoubleAndInt{value, int1, int2});
}

// Only Int1 is searched, and the first of several matches is returned.
std::int32_t TQoraDoubleAndIntList::IndexOfInt(std::int32_t value) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)].Int1 == value) return i;
  return -1;
}

void TQoraDoubleAndIntList::DeleteIndexes(const TQoraIntegerList& indexes) {
  // Every index is checked first, so a bad one leaves the list whole.
  for (std::int32_t k = 0; k < indexes.Count(); ++k)
    if (indexes.Get(k) < 0) ThrowListIndexError(indexes.Get(k));
  // Marking before erasing keeps the indexes tied to the positions at entry and makes duplicates
  // harmless: 1, 1, 3 on five items leaves the former 0, 2 and 4.
  std::vector<bool> doomed(items_.size(), false);
  for (std::int32_t k = 0; k < indexes.Count(); ++k) {
    const auto index = static_cast<std::size_t>(indexes.Get(k));
    // Unlike a negative index, one past the end is passed over without an error.
    if (index < doomed.size()) doomed[index] = true;
  }
  items_.EraseWhere([&doomed](std::size_t position) { return doomed[position]; });
}

void TQoraDoubleAndIntList::Sort(std::int8_t direction, std::uint8_t key) {
  // Key 0 sorts by Value and 1 by Int1, which a double holds exactly; other keys change nothing.
  if (key == 0)
    StableSortByKey(items_, direction, [](const TDoubleAndInt& item) { return item.Value; });
  else if (key == 1)
    StableSortByKey(items_, direction,
                    [](const TDoubleAndInt& item) { return static_cast<double>(item.Int1); });
}

void TQoraDoubleAndIntList::SortByAbsValue(std::int8_t direction) {
  // Ascending, -3, 2, -1 becomes -1, 2, -3; -2 and 2 count as equal and keep their order.
  StableSortByKey(items_, direction,
                  [](const TDoubleAndInt& item) { return std::fabs(item.Value); });
}

void TQoraSingleAndIntList::Add(std::int32_t value_int, float value) {
  Append(TSingleAndInt{value, value_int});
}

void TQoraTripleSingleList::Add(std::uint16_t tag, float a, float b, float c) {
  // The initialiser follows the field order, with the tag last, not the parameter order.
  Append(TTripleSingle{a, b, c, tag});
}

}  // namespace pendrel
