/*
 * Sizes and clears the block of per-bar records and converts between moments, bar numbers and
 * marked ranges. Sizing goes through Reallocate: it takes a block from Allocate, puts the records
 * into their empty state with ClearSlots and ends in SetCount, which publishes N and drops the
 * fill state. The constructor runs it once, so a table has records from the start. The conversions
 * use the moments given to SetTimeRange and N, not the records. Sizing, clearing and a new time
 * range all move records_version_ on, so that results computed earlier can be told to be stale.
 */
#include "astro_events/per_bar/dynamic_table.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>

#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/history/price_history.h"

namespace pendrel {

// Records are copied from one empty record and never destroyed one by one.
static_assert(std::is_trivially_copyable_v<TDynamicBar>);
static_assert(std::is_trivially_destructible_v<TDynamicBar>);

namespace {

// One-shot: the next Allocate consumes it. The one-bar fallback in Reallocate bypasses Allocate
// and so still gets its memory.
bool g_fail_next_allocation = false;

const TDynamicBar& EmptyBar() {
  static const TDynamicBar empty = [] {
    TDynamicBar bar;
    ClearElementRecord(bar);
    return bar;
  }();
  return empty;
}

}  // namespace

namespace detail {
// A function-local static is initialized at its first use, so a table constructed during static
// initialization already reads 100.
std::int32_t& DynamicBarCountStorage() {
  static std::int32_t bars = 100;
  return bars;
}
}  // namespace detail

std::int32_t DynamicBarCount() {
  return detail::DynamicBarCountStorage();
}

std::int64_t EstimatedTableSize(std::int64_t history_bars, std::int64_t bars,
                                std::int32_t event_count) {
  // The event count is widened before the product, so the sum is formed in 64 bits. With 1000
  // price bars, 100 bars and no event block it is 4000 + 103 * 658 = 71774.
  return 4 * history_bars + (bars + 3) * (std::int64_t{event_count} * 24 + 658);
}

// std::allocator must be handed back the count it allocated, so the deleter carries it. unique_ptr
// does not call the deleter for a null block, so a count of 0 is never used.
void TFindDynamic::BlockDeleter::operator()(TDynamicBar* block) const {
  std::allocator<TDynamicBar>().deallocate(block, count);
}

void TFindDynamic::FailNextAllocationForTests() {
  g_fail_next_allocation = true;
}

// Turns exhausted memory into a null block, so that Reallocate can fall back instead of unwinding.
TFindDynamic::Block TFindDynamic::Allocate(std::size_t count) {
  if (g_fail_next_allocation) {
    g_fail_next_allocation = false;
    return Block(nullptr, BlockDeleter{0});
  }
  try {
    // Raw storage: every record is written once, from the empty record.
    return Block(std::allocator<TDynamicBar>().allocate(count), BlockDeleter{count});
  } catch (const std::bad_alloc&) {
    return Block(nullptr, BlockDeleter{0});
  }
}

TFindDynamic::TFindDynamic()
    : history_(std::make_unique<TTime_Set>(-1, DayInCenturies)),
      records_(nullptr, BlockDeleter{0}) {
  // Clamped because a refused count would leave no records for SetBarMarks to write. The history
  // must exist by now, since SetCount asks it for its bar count.
  Reallocate(std::clamp(DynamicBarCount(), 1, kMaxDynamicBars), 0);
  SetBarMarks(1.0);
}

TFindDynamic::~TFindDynamic() = default;

double TFindDynamic::SeriesZoneHours() const {
  return history_->StandardOffset;
}

void TFindDynamic::SetTimeRange(double first, double last) {
  first_ = first;
  last_ = last;
  // The records are untouched, but they were computed for the old moments of their bars.
  ++records_version_;
}

void TFindDynamic::ClearSlots(std::int32_t from, std::int32_t to) {
  if (from > to) return;
  ++records_version_;
  // Constructs the records in place, which suits both raw storage and a reused block. Slot depends
  // only on the bar number, so this may run before SetCount sets the new N.
  std::uninitialized_fill(&records_[Slot(from)], &records_[Slot(to)] + 1, EmptyBar());
}

void TFindDynamic::SetCount(std::int32_t bars, std::int32_t event_count) {
  bars_ = bars;
  ++records_version_;
  detail::DynamicBarCountStorage() = bars;
  event_count_ = event_count;
  estimated_size_ = EstimatedTableSize(history_->BarCount(), bars, event_count);
  BarsFilled = false;
  // No object counts as filled until a fill has completed on the resized records.
  filled_objects_.fill(0);
}

TReallocation TFindDynamic::Reallocate(std::int32_t bars, std::int32_t event_count,
                                       TTableProgress* progress) {
  if (bars < 1 || bars > kMaxDynamicBars || event_count < 0 || event_count > 1)
    return TReallocation::Refused;
  // The intervals are bar numbers of the old grid and mean nothing on a new one. This stands after
  // the refusal test, which must change nothing.
  MarkedIntervals.clear();

  // Bars -100..bars+102 with bar 0 among them: 100 bars need 303 slots.
  const std::size_t needed = static_cast<std::size_t>(bars) + kBarsBefore + kBarsAfter + 1;
  if (capacity_ != needed) {
    // The old records go first, so that their memory serves the new ones.
    records_.reset();
    // Stays 0 while there is no block, so a later call cannot mistake the old size for a match.
    capacity_ = 0;
    records_ = Allocate(needed);
    if (records_ == nullptr) {
      // One bar's records are few enough to be had whenever the program
      // still runs at all; without them std::bad_alloc leaves here.
      const std::size_t least = 1 + kBarsBefore + kBarsAfter + 1;
      records_ = Block(std::allocator<TDynamicBar>().allocate(least), BlockDeleter{least});
      capacity_ = least;
      ClearSlots(-kBarsBefore, 1 + kBarsAfter);
      SetCount(1, event_count);
      if (progress != nullptr) progress->Message("Out of memory !");
      return TReallocation::OutOfMemory;
    }
    capacity_ = needed;
  }

  const std::int32_t end = bars + kBarsAfter;
  if (progress == nullptr) {
    ClearSlots(-kBarsBefore, end);
    SetCount(bars, event_count);
    return TReallocation::Done;
  }

  progress->Show("", "Allocate memory ...");
  TReallocation result = TReallocation::Done;
  std::int32_t done = bars;
  // Slot by slot in runs that end at each 50th, where the window is served.
  for (std::int32_t i = -kBarsBefore; i <= end;) {
    // The remainder of a negative i is negative or 0, so the runs end at multiples of 50 on both
    // sides of bar 0: -100..-100, -99..-50, -49..0, 1..50.
    const std::int32_t next = std::min<std::int32_t>(end, i + ((50 - i % 50) % 50));
    ClearSlots(i, next);
    i = next + 1;
    if (next % 50 != 0) continue;
    // Negative in the spare bars before the grid and above 100 in those after it, hence the clamp.
    // With 100 bars, slot 200 gives 196.
    const std::int64_t percent = std::int64_t{next} * 100 / (std::int64_t{bars} + 2);
    progress->Step(static_cast<std::int32_t>(std::clamp<std::int64_t>(percent, 0, 100)));
    if (next % 500 == 0)
      progress->SetCaption("Use " + std::to_string(platform::MemoryLoadPercent()) + "% memory");
    if (progress->Aborted()) {
      // The bars whose spare slots are all set up stay, and at least one.
      done = std::max(1, next - kBarsAfter);
      // Does something only when fewer than 103 slots were reached. Stopped at 250, 148 bars stay
      // and the range is empty; stopped at 50, one bar stays and slots 51..103 are still to be
      // cleared.
      ClearSlots(next + 1, done + kBarsAfter);
      history_->ClearBars();
      result = TReallocation::Aborted;
      break;
    }
  }
  progress->Close();
  // After an abort capacity_ keeps the size asked for, so asking for that count again reuses the
  // block.
  SetCount(done, event_count);
  return result;
}

std::int32_t TFindDynamic::BarOfTime(double moment) const {
  // Written as a negation so that NaN fails it too.
  if (!(moment >= first_ && moment <= last_)) return -1;
  if (last_ == first_) return 1;
  // Divides the span into N cells, while TimeOfBar spaces N bars over N - 1 steps. With moments
  // 0..10 and N = 5, moment 3 gives 1 + trunc(1.5) = 2, and bar 5's own moment 10 gives 6, hence
  // -1.
  const double b = 1 + std::trunc((moment - first_) * bars_ / (last_ - first_));
  return b > bars_ ? -1 : static_cast<std::int32_t>(b);
}

std::int32_t TFindDynamic::BarOfTimeClamped(double moment) const {
  if (std::isnan(moment)) return 1;
  if (last_ == first_) return moment <= first_ ? 1 : bars_;
  // Clamped before the conversion: a moment far off the grid gives no
  // integer out of range.
  const double x = std::clamp<double>((moment - first_) * bars_ / (last_ - first_), 0, bars_);
  // The last moment gives x = N and so N + 1, which the outer clamp brings back to N.
  return std::clamp(1 + static_cast<std::int32_t>(x), 1, bars_);
}

std::int32_t TFindDynamic::NearestBarOfTime(double moment) const {
  if (!(moment >= first_ && moment <= last_)) return -1;
  if (last_ == first_) return 1;
  // Inverts TimeOfBar to the nearest bar. With moments 0..10 and N = 5, moment 3 gives 1.2 and bar
  // 2, while the tie at 1.25 gives 0.5, rounds to 0 and yields bar 1.
  return 1 + static_cast<std::int32_t>(
                 std::nearbyint((moment - first_) * (bars_ - 1) / (last_ - first_)));
}

bool TFindDynamic::TimeInMarkedInterval(double moment) const {
  if (!(moment >= first_ && moment <= last_)) return false;
  return InMarkedInterval(NearestBarOfTime(moment));
}

bool TFindDynamic::InMarkedInterval(std::int32_t bar) const {
  return std::any_of(MarkedIntervals.begin(), MarkedIntervals.end(),
                     [bar](const TMarkedInterval& k) { return k.First <= bar && bar <= k.Last; });
}

void TFindDynamic::MarkedBarsToFlags(std::span<std::uint8_t> flags) const {
  std::fill(flags.begin(), flags.end(), std::uint8_t{0});
  // Bounds the writes by both the grid and the span, so a short span is filled as far as it goes.
  const std::int64_t top = std::min<std::int64_t>(bars_, static_cast<std::int64_t>(flags.size()));
  for (const TMarkedInterval& k : MarkedIntervals) {
    const std::int64_t from = std::max<std::int64_t>(1, k.First);
    const std::int64_t to = std::min<std::int64_t>(top, k.Last);
    // Bar b lies at index b - 1, so the half-open range from - 1 .. to covers both ends. Interval
    // 4..9 with N = 5 sets flags 3 and 4.
    if (from <= to) std::fill(flags.begin() + (from - 1), flags.begin() + to, std::uint8_t{1});
  }
}

void TFindDynamic::FlagsToMarkedIntervals(std::span<const std::uint8_t> flags) {
  MarkedIntervals.clear();
  bool inside = false;
  // With N = 5, flags 0 1 2 0 1 give the intervals 2..3 and 5..5. A non-zero flag other than 1
  // extends a run but cannot start one. Overlapping or adjacent intervals written by
  // MarkedBarsToFlags come back as one.
  for (std::int32_t b = 1; b <= bars_; ++b) {
    const std::size_t k = static_cast<std::size_t>(b - 1);
    const std::uint8_t f = k < flags.size() ? flags[k] : 0;
    if (f == 1 && !inside) {
      MarkedIntervals.push_back({b, b});
      // A run that starts at bar N is closed there.
      inside = b != bars_;
    } else if (f != 0 && b != bars_) {
      continue;
    } else if (inside) {
      MarkedIntervals.back().Last = f != 0 ? b : b - 1;
      inside = false;
    }
  }
}

void TFindDynamic::SetBarMarks(double value) {
  // Bar 0 is a spare bar that exists at every N, so the pointer is never null here.
  Bar(0)->Mark = -1.0;
  for (std::int32_t b = 1; b <= bars_; ++b) records_[Slot(b)].Mark = value;
}

}  // namespace pendrel
