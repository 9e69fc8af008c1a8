/*
 * Keeps numbers as 6-byte reals under an index range and derives extremes, smoothed or unwrapped
 * curves, and lists of crossings, data edges and turns from them. The private At and Put check no
 * bounds, so the loops here stay inside first_..last_; outside callers use the checked SetValue
 * and GetValue. The finders append to the caller's list without clearing it, so several searches
 * can share one. Minimum and Maximum are a snapshot from the last min/max search and do not follow
 * later writes. T2DArray owns one such series per present row and hands work down to it.
 */
#include "astro_kernel/series/position_series.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"

namespace pendrel {
namespace {

constexpr double kNoMinimum = 1e38;
constexpr double kNoMaximum = -1e38;

Real6 ToReal6(double value) {
  return DoubleToReal6OrMissing(value);
}

// The difference is taken in 64 bits, since that of a very wide 32-bit range would overflow. A
// range with last below first is allowed and holds nothing; 5..5 holds one.
std::size_t SizeOf(std::int32_t first, std::int32_t last) {
  return last < first ? 0 : static_cast<std::size_t>(static_cast<std::int64_t>(last) - first + 1);
}

// The vertex of the parabola through (i, y0), (i + 1, y1), (i + 2, y2);
// nothing when the three are on one line.
bool Vertex(double i, double y0, double y1, double y2, double& x) {
  // The left side is half the second difference, zero on a straight line: 1, 2, 3 gives 0.5 - 2 +
  // 1.5 = 0. Such a triple has no vertex to compute.
  if (0.5 * y0 - y1 + 0.5 * y2 == 0) return false;
  x = ParabolaExtremum(i, y0, i + 1, y1, i + 2, y2);
  return std::isfinite(x);
}

}  // namespace

TDArray::TDArray(std::int32_t first, std::int32_t last)
    : first_(first), last_(last), values_(SizeOf(first, last), ToReal6(0)) {}

void TDArray::Put(std::int32_t index, double value) {
  values_[static_cast<std::size_t>(index - first_)] = ToReal6(value);
}

void TDArray::SetValues(std::int32_t from, std::span<const double> values) {
  // Clips in 64 bits, because from plus the length can pass the 32-bit range. With a series 0..9,
  // from = -2 and five values, lo is 0 and hi is 2, so values[2] to values[4] are stored. An empty
  // span puts hi below lo and nothing is written.
  const std::int64_t lo = std::max<std::int64_t>(from, first_);
  const std::int64_t hi = std::min<std::int64_t>(
      static_cast<std::int64_t>(from) + static_cast<std::int64_t>(values.size()) - 1, last_);
  for (std::int64_t i = lo; i <= hi; ++i)
    values_[static_cast<std::size_t>(i - first_)] =
        DoubleToReal6OrMissing(values[static_cast<std::size_t>(i - from)]);
}

void TDArray::Fill(double value) {
  const Real6 r = ToReal6(value);
  for (Real6& v : values_) v = r;
}

bool TDArray::HasData(std::int32_t from, std::int32_t to) const {
  from = std::max(from, first_);
  to = std::min(to, last_);
  for (std::int32_t i = from; i <= to; ++i) {
    const double v = At(i);
    // Zero counts as no data here, so a newly constructed series has none; FindMinMaxIn, by
    // contrast, takes 0 as a present value.
    if (!IsMissing(v) && v != 0) return true;
  }
  return false;
}

void TDArray::FindMinMax() {
  FindMinMaxIn(first_, last_);
}

void TDArray::FindMinMaxIn(std::int32_t from, std::int32_t to) {
  Minimum = kNoMinimum;
  Maximum = kNoMaximum;
  from = std::max(from, first_);
  to = std::min(to, last_);
  for (std::int32_t i = from; i <= to; ++i) {
    const double v = At(i);
    if (IsMissing(v)) continue;
    if (v > Maximum) Maximum = v;
    if (v < Minimum) Minimum = v;
  }
}

namespace {

// The most drops for which the rounds run on gathered candidates; past it
// every round scans the series.
constexpr double kTrimmedCandidateLimit = 4096;

}  // namespace

void TDArray::FindTrimmedMinMax(std::uint8_t keep_percent, std::int32_t most_dropped,
                                double& maximum, double& minimum) const {
  const double span = static_cast<double>(last_) - first_;
  const double target = std::nearbyint((100.0 - keep_percent) * span / 100);
  // Each round drops the least and the greatest element not yet dropped
  // (the first of equal ones), so the rounds only ever reach the few
  // smallest and largest elements: with a bound on the drops, those are
  // gathered in one pass and the rounds run on them alone.
  const double bound = std::min(target, static_cast<double>(most_dropped));
  if (bound <= kTrimmedCandidateLimit) {
    // A round drops up to two elements, so the count can pass the bound by one, and one more entry
    // must survive as the result: hence bound + 2. With a bound of 3 the count goes 0, 2, 4 and a
    // fifth entry may be needed. A negative bound is held to 0 and gives the plain range.
    const std::size_t room = static_cast<std::size_t>(std::max(bound, 0.0)) + 2;
    using Entry = std::pair<double, std::int32_t>;
    // lows: the smallest (value, index); highs: the largest value, of equal
    // ones the first index. Both are heaps with the worst kept on top.
    std::vector<Entry> lows, highs;
    lows.reserve(room + 1);
    highs.reserve(room + 1);
    // The index breaks ties in both orders, so equal values leave in index order, just as the
    // strict comparisons in the full scan below arrange it.
    const auto low_order = [](const Entry& a, const Entry& b) { return a < b; };
    const auto high_order = [](const Entry& a, const Entry& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    };
    for (std::int32_t i = first_; i <= last_; ++i) {
      const double v = At(i);
      if (IsMissing(v)) continue;
      const Entry e{v, i};
      if (lows.size() < room || low_order(e, lows.front())) {
        lows.push_back(e);
        std::push_heap(lows.begin(), lows.end(), low_order);
        if (lows.size() > room) {
          std::pop_heap(lows.begin(), lows.end(), low_order);
          lows.pop_back();
        }
      }
      if (highs.size() < room || high_order(e, highs.front())) {
        highs.push_back(e);
        std::push_heap(highs.begin(), highs.end(), high_order);
        if (highs.size() > room) {
          std::pop_heap(highs.begin(), highs.end(), high_order);
          highs.pop_back();
        }
      }
    }
    std::sort_heap(lows.begin(), lows.end(), low_order);
    std::sort_heap(highs.begin(), highs.end(), high_order);
    std::vector<std::int32_t> dropped;
    // One list of dropped indexes serves both ends, because in a short series the same element can
    // stand in lows and in highs.
    const auto is_dropped = [&](std::int32_t i) {
      return std::find(dropped.begin(), dropped.end(), i) != dropped.end();
    };
    const auto first_kept = [&](const std::vector<Entry>& list) -> const Entry* {
      for (const Entry& e : list)
        if (!is_dropped(e.second)) return &e;
      return nullptr;
    };
    // Values 0 to 10 at indexes 0..10 with 70 percent kept give a target of 30 * 10 / 100 = 3. Two
    // rounds drop 0 and 10, then 1 and 9, and the result is 2 to 8.
    for (int rounds = 0;
         static_cast<double>(dropped.size()) < target &&
         static_cast<std::int64_t>(dropped.size()) < most_dropped && rounds <= 2 * span;
         ++rounds) {
      const Entry* low = first_kept(lows);
      const Entry* high = first_kept(highs);
      // Nothing left to drop: the remaining rounds change nothing.
      if (low == nullptr) break;
      // Testing low covers high too: with fewer present elements than room both lists hold all of
      // them and run out together, and otherwise room exceeds the number of possible drops.
      const std::int32_t a = low->second, b = high->second;
      dropped.push_back(a);
      if (b != a) dropped.push_back(b);
    }
    const Entry* low = first_kept(lows);
    const Entry* high = first_kept(highs);
    minimum = low != nullptr ? low->first : 1e300;
    maximum = high != nullptr ? high->first : -1e300;
    return;
  }
  std::set<std::int32_t> dropped;
  const auto scan = [&](std::int32_t& lowest, std::int32_t& highest, double& low, double& high) {
    low = 1e300;
    high = -1e300;
    lowest = highest = first_ - 1;
    for (std::int32_t i = first_; i <= last_; ++i) {
      const double v = At(i);
      if (IsMissing(v) || dropped.count(i) != 0) continue;
      if (v < low) {
        low = v;
        lowest = i;
      }
      if (v > high) {
        high = v;
        highest = i;
      }
    }
  };
  // Nothing is dropped when everything is to be kept; the rounds are bounded
  // for series with fewer present elements than the share to drop.
  for (int rounds = 0;
       static_cast<double>(dropped.size()) < target &&
       static_cast<std::int64_t>(dropped.size()) < most_dropped && rounds <= 2 * span;
       ++rounds) {
    std::int32_t lowest = 0, highest = 0;
    double low = 0, high = 0;
    scan(lowest, highest, low, high);
    if (lowest >= first_) dropped.insert(lowest);
    if (highest >= first_) dropped.insert(highest);
  }
  std::int32_t lowest = 0, highest = 0;
  scan(lowest, highest, minimum, maximum);
}

void TDArray::Smooth(std::int32_t period, std::int32_t method) {
  // Without this return method 0 would turn the whole series into 1e10, since a period of 0 gives
  // no whole window there.
  if (period == 0) return;
  const TDArray copy = *this;
  switch (method) {
    case 0:
      for (std::int32_t i = first_; i <= last_; ++i) {
        const std::int64_t start = static_cast<std::int64_t>(i) - period + 1;
        double sum = 0;
        // The window ends at i and must lie inside the series without a gap: period 3 turns 1, 2,
        // 3, 4 into 1e10, 1e10, 2, 3.
        bool whole = start >= first_ && period > 0;
        for (std::int64_t j = start; whole && j <= i; ++j) {
          const double v = copy.At(static_cast<std::int32_t>(j));
          if (IsMissing(v)) whole = false;
          sum += v;
        }
        Put(i, whole ? sum / period : kMissing);
      }
      break;
    case 1: {
      const double k = 2.0 / (period + 1.0);
      for (std::int32_t i = first_ + 1; i <= last_; ++i) {
        const double v = copy.At(i);
        if (IsMissing(v)) continue;
        // The raw copy tells whether a gap came before, while previous is already smoothed. Period
        // 3 gives k = 0.5 and turns 2, 4, 8 into 2, 3, 5.5. After a gap the average starts again
        // from the raw value.
        if (IsMissing(copy.At(i - 1))) {
          Put(i, v);
        } else {
          const double previous = At(i - 1);
          Put(i, (v - previous) * k + previous);
        }
      }
      break;
    }
    case 2:
      for (std::int32_t i = first_; i <= last_; ++i) {
        double sum = 0, weights = 0;
        const std::int64_t from = std::max<std::int64_t>(first_, std::int64_t{i} - period);
        const std::int64_t to = std::min<std::int64_t>(last_, std::int64_t{i} + period);
        for (std::int64_t j = from; j <= to; ++j) {
          const double v = copy.At(static_cast<std::int32_t>(j));
          if (IsMissing(v)) continue;
          // With period 1 the middle of 3, 6, 3 becomes (1.5 + 6 + 1.5) / 2 = 4.5. Dividing by the
          // weights actually used allows for gaps and series ends, and gives a gap a value when
          // data is in reach.
          const double w = 1.0 / (static_cast<double>(std::llabs(j - i)) + 1);
          sum += v * w;
          weights += w;
        }
        Put(i, weights > 0 ? sum / weights : kMissing);
      }
      break;
    case 3:
      for (std::int32_t pass = 0; pass < period; ++pass) {
        // A new copy per pass keeps old and new neighbours from mixing within the pass. The first
        // and last elements stay as they are, as they lack a neighbour on one side.
        const TDArray previous = *this;
        for (std::int32_t i = first_ + 1; i < last_; ++i) {
          double sum = kMissing;
          int count = 0;
          for (std::int32_t j = i - 1; j <= i + 1; ++j) {
            const double v = previous.At(j);
            if (IsMissing(v)) continue;
            AddSkippingEmpty(sum, v);
            ++count;
          }
          Put(i, count > 0 ? sum / count : kMissing);
        }
      }
      break;
    default:
      break;
  }
}

void TDArray::Unwrap() {
  for (std::int32_t i = first_ + 1; i <= last_; ++i) {
    // The predecessor is read after its own correction, so full turns carry forward: 350, 5, 20
    // becomes 350, 365, 380.
    const double previous = At(i - 1);
    Put(i, previous + ArcDifference(previous, At(i)));
  }
}

void TDArray::FindZeroCrossings(SeriesEventList& list) const {
  for (std::int32_t i = first_; i < last_; ++i) {
    const double a = At(i), b = At(i + 1);
    if (IsMissing(a) || IsMissing(b) || !(a * b < 0)) continue;
    TSeriesEvent e;
    e.Kind = 0;
    e.Position = LinearInterpolate(i, i + 1.0, a, b, 0);
    list.push_back(e);
  }
}

void TDArray::FindDataEdges(SeriesEventList& list) const {
  for (std::int32_t i = first_; i < last_; ++i) {
    const bool a = !IsMissing(At(i)), b = !IsMissing(At(i + 1));
    if (a == b) continue;
    TSeriesEvent e;
    e.Kind = b ? 3 : 4;
    // Both kinds point at a present element, the first one or the last one. Data already present
    // at first_ gives no begin event.
    e.Position = b ? i + 1.0 : i;
    list.push_back(e);
  }
}

void TDArray::FindLevelCrossings(SeriesEventList& list, bool angular,
                                 std::span<const double> levels) const {
  for (std::int32_t i = first_; i < last_; ++i) {
    double a = At(i), b = At(i + 1);
    if (IsMissing(a) || IsMissing(b)) continue;
    if (angular) {
      // Reducing to one turn lets unwrapped curves be searched too: 370 meets a level of 10. The
      // levels are used as given.
      a = FloatMod(360, a);
      b = FloatMod(360, b);
    }
    for (const double level : levels) {
      if (IsMissing(level)) continue;
      TSeriesEvent e;
      e.Kind = 0;
      e.Level = level;
      if (angular) {
        if (!IsBetweenArc(a, level, b)) continue;
        e.Position = InterpolateTimeOfAngle(i, i + 1.0, a, b, level);
        e.Direction = ArcDifference(a, b) <= 0 ? 255 : 1;
      } else {
        // Both ends count, so a level equal to an inner element is met in the pair before it and
        // again in the pair after it.
        if (!((level - b) * (level - a) <= 0)) continue;
        e.Position = LinearInterpolate(i, i + 1.0, a, b, level);
        e.Direction = b <= a ? 255 : 1;
      }
      list.push_back(e);
    }
  }
}

void TDArray::FindTurningPoints(SeriesEventList& list, bool angular, bool absolute) const {
  for (std::int32_t i = first_; i + 2 <= last_; ++i) {
    double a = At(i), b = At(i + 1), c = At(i + 2);
    if (IsMissing(a) || IsMissing(b) || IsMissing(c)) continue;
    if (absolute) {
      a = std::abs(a);
      b = std::abs(b);
      c = std::abs(c);
    }
    TSeriesEvent e;
    if (angular) {
      a = FloatMod(360, a);
      b = FloatMod(360, b);
      c = FloatMod(360, c);
      const double d1 = ArcDifference(a, b), d2 = ArcDifference(b, c);
      if (!(d1 * d2 <= 0)) continue;
      // The parabola runs through arcs measured from a, not through the angles: 358, 2, 359
      // becomes 0, 4, 1, without a jump at 360.
      if (!Vertex(i, 0, d1, ArcDifference(a, c), e.Position)) continue;
      e.Kind = d1 <= 0 ? 1 : 2;
      e.Value = InterpolateAngleParabola(a, b, c, i, i + 1.0, i + 2.0, e.Position);
    } else {
      if (!((b - c) * (b - a) >= 0)) continue;
      if (!Vertex(i, a, b, c, e.Position)) continue;
      e.Kind = b <= a ? 1 : 2;
    }
    list.push_back(e);
  }
}

void T2DArray::Init(std::uint8_t first_row, std::uint8_t last_row, std::int32_t first_index,
                    std::int32_t last_index) {
  ObjectSet all;
  // The counter is an int because last_row may be 255, which an 8-bit counter could never pass to
  // end the loop.
  for (int r = first_row; r <= last_row; ++r) all.Add(r);
  InitRows(first_row, last_row, first_index, last_index, all);
}

void T2DArray::InitRows(std::uint8_t first_row, std::uint8_t last_row, std::int32_t first_index,
                        std::int32_t last_index, const ObjectSet& rows) {
  // This destroys the former rows, so pointers taken from Row earlier are no longer valid. An
  // inverted row range then leaves the array without rows.
  Clear();
  if (first_row > last_row) return;
  first_row_ = first_row;
  last_row_ = last_row;
  first_index_ = first_index;
  last_index_ = last_index;
  for (int r = first_row; r <= last_row; ++r) {
    if (rows.Contains(r)) {
      auto row = std::make_unique<TDArray>(first_index, last_index);
      row->Fill(kMissing);
      rows_.push_back(std::move(row));
      row_set_.Add(r);
    } else {
      // The null holds the place, so that rows_[r - first_row_] stays right for the rows after it.
      rows_.push_back(nullptr);
    }
  }
}

void T2DArray::Clear() {
  rows_.clear();
  // With the range 1..0 Row turns away any number.
  first_row_ = 1;
  last_row_ = 0;
  row_set_.Clear();
}

TDArray* T2DArray::Row(int row) {
  if (row < first_row_ || row > last_row_ || !row_set_.Contains(row)) return nullptr;
  return rows_[static_cast<std::size_t>(row - first_row_)].get();
}

const TDArray* T2DArray::Row(int row) const {
  return const_cast<T2DArray*>(this)->Row(row);
}

void T2DArray::SetValue(int row, std::int32_t index, double value) {
  if (TDArray* r = Row(row)) r->SetValue(index, value);
}

double T2DArray::GetValue(int row, std::int32_t index) const {
  const TDArray* r = Row(row);
  return r ? r->GetValue(index) : kMissing;
}

void T2DArray::Fill(double value) {
  for (auto& row : rows_)
    if (row) row->Fill(value);
}

void T2DArray::UnwrapAll() {
  for (auto& row : rows_)
    if (row) row->Unwrap();
}

void T2DArray::FindMinMax() {
  Minimum = kNoMinimum;
  Maximum = kNoMaximum;
  for (auto& row : rows_) {
    if (!row) continue;
    row->FindMinMax();
    if (row->Minimum < Minimum) Minimum = row->Minimum;
    if (row->Maximum > Maximum) Maximum = row->Maximum;
  }
}

}  // namespace pendrel
